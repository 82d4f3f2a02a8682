// The engine library.
