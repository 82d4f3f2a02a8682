// The entity-component-system library.
