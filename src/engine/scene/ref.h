#pragma once
// Weak references to scene objects, for authored links between objects and for anyone who
// holds an object across frames. They resolve to null once the object is destroyed, and stay
// safe to test even after their scene is gone: a reference names its scene by a number that no
// other scene ever takes, looked up in the table of scenes alive (one thread, as the scene), so
// following one costs two lookups and no count of owners.

#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "engine/scene/object_id.h"
#include "engine/scene/scene_object.h"

namespace engine {

class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(const SceneObject& object);

    SceneObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return _id; }

private:
    uint32_t _scene = 0;  // the scene's number (Scene::serial); 0 names none
    ObjectId _id;
};

// A behaviour of type T (a class or an interface) on a referenced object: the first one there.
// Found once and kept: an object only gains behaviours after those it has, and loses them only
// with itself, so the first T stays the first while the object lives.
template <class T>
class Ref {
public:
    Ref() = default;
    explicit Ref(const SceneObject& object) : _target(object) {}
    template <class B = T, class = std::enable_if_t<std::is_base_of_v<Behaviour, B>>>
    explicit Ref(B& behaviour) : _target(behaviour.object()) {}

    T* get() const {
        SceneObject* object = _target.get();
        if (!object) return nullptr;
        if (object != _foundOn || object->id() != _foundId) {
            _found = object->GetBehaviour<T>();
            _foundOn = _found ? object : nullptr;  // a T added later is looked for again
            _foundId = object->id();
        }
        return _found;
    }
    explicit operator bool() const { return get() != nullptr; }
    // Throws std::logic_error when the object is gone.
    T& operator*() const { return Checked(); }
    T* operator->() const { return &Checked(); }

    ObjectRef& target() { return _target; }
    const ObjectRef& target() const { return _target; }

    static bool Accepts(const SceneObject& object) { return object.GetBehaviour<T>() != nullptr; }

private:
    T& Checked() const {
        T* found = get();
        if (!found) throw std::logic_error("the referenced object or behaviour is gone");
        return *found;
    }

    ObjectRef _target;
    mutable SceneObject* _foundOn = nullptr;
    mutable ObjectId _foundId;
    mutable T* _found = nullptr;
};

}  // namespace engine
