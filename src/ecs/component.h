#pragma once
// A component is a plain record at a fixed index of its context's registry.

#include <memory>
#include <string>
#include <vector>

// The steps of a component change, which every system takes many times a frame, are put in place
// where they are called rather than left to the compiler's judgement of their size.
#define ECS_HOT inline __attribute__((always_inline))

namespace ecs {

// Base of every component record; virtual only so that instances can be pooled and cast.
struct IComponent {
    virtual ~IComponent() = default;
};

// One registry entry: the full type name (namespace, a point, class) and a factory of a new
// instance with every field at its default. A flag, a component with no fields, names its one
// instance too: the context then keeps no instance per holder, and setting or clearing the flag
// changes only which components the entity has (`Entity::SetFlag`).
struct ComponentType {
    const char* fullName = "";
    std::unique_ptr<IComponent> (*create)() = nullptr;
    IComponent* flag = nullptr;
};

// What a context is built from: its name and its registry in index order.
struct ContextInfo {
    std::string name;
    std::vector<std::string> componentNames;
    std::vector<ComponentType> componentTypes;
};

}  // namespace ecs
