#pragma once
// Behaviour classes by the type name that scene and template files give them:
//
//     ENGINE_REGISTER_BEHAVIOUR(Game::RoomView, "RoomView")   // in room_view.cpp, at file scope
//
// Registration runs during static initialisation into a table behind a function-local static,
// so the order of files does not matter. The game library is linked whole, which keeps these
// registrations; the engine's own behaviours are registered on first use.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/behaviour.h"

namespace engine {

using BehaviourFactory = std::unique_ptr<Behaviour> (*)();

// Registering the same class under the same name again is harmless. A name taken by another
// class, or a second name for a class, throws std::logic_error.
void RegisterBehaviourType(std::string_view name, const std::type_info& type,
                           BehaviourFactory factory);

template <class T>
bool RegisterBehaviour(std::string_view name) {
    RegisterBehaviourType(name, typeid(T),
                          []() -> std::unique_ptr<Behaviour> { return std::make_unique<T>(); });
    return true;
}

// A new behaviour of the named type, or null when no class has that name.
std::unique_ptr<Behaviour> CreateBehaviour(std::string_view name);

// The registered name of a class, or its C++ name when it has none.
std::string BehaviourTypeName(const std::type_info& type);

// Every registered name, sorted.
std::vector<std::string> BehaviourTypeNames();

}  // namespace engine

#define ENGINE_BEHAVIOUR_JOIN_(a, b) a##b
#define ENGINE_BEHAVIOUR_JOIN(a, b) ENGINE_BEHAVIOUR_JOIN_(a, b)
#define ENGINE_REGISTER_BEHAVIOUR(Type, name)                                           \
    namespace {                                                                         \
    [[maybe_unused]] const bool ENGINE_BEHAVIOUR_JOIN(behaviourRegistered_, __LINE__) = \
        ::engine::RegisterBehaviour<Type>(name);                                        \
    }
