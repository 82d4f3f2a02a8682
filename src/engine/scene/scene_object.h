#pragma once
// A thing in the scene: a name, an active flag, a transform, an optional rect for user
// interface, its behaviours and its children in order. Objects are made and freed by their
// Scene only; hold them by ObjectId or ObjectRef across frames, since a destroyed object is
// freed at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/object_id.h"
#include "engine/scene/transform.h"

namespace engine {

namespace ui {
class RectTransform;
}

class Scene;

class SceneObject {
public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return _name; }
    void name(std::string name) { _name = std::move(name); }

    bool activeSelf() const { return _activeSelf; }
    // A change tells the behaviours below whose activity in the hierarchy it changes.
    void SetActive(bool active);
    // Active itself and every parent active, and not destroyed.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Destroyed this frame (and freed at its end); a destroyed object counts as inactive.
    bool destroyed() const { return _destroyed; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    // The user-interface rect, or null for an object that has none.
    ui::RectTransform* rect() const { return _rect.get(); }
    ui::RectTransform& AddRect();  // the existing one, if there is one

    SceneObject* parent() const { return _parent; }
    const std::vector<SceneObject*>& children() const { return _children; }
    // Its place among its parent's children, or among the scene's roots.
    int siblingIndex() const;
    // See Transform::SetParent. Throws std::logic_error for a parent in another scene, a
    // destroyed object, or a parent that is this object or below it.
    void SetParent(SceneObject* parent, bool keepWorld = true);

    // The descendant at a path of child names, "Frame/Label"; null when there is none.
    SceneObject* Find(std::string_view path) const;
    // Names from the root down, "Screens/Loading".
    std::string path() const;

    ObjectId id() const { return _id; }
    // From a counter of this scene: never 0, unique among live objects, fixed while it lives.
    int hashCode() const { return _hashCode; }
    Scene& scene() const { return _scene; }

    // Attaches a new behaviour and wakes it at once.
    template <class T>
    T& AddBehaviour() {
        auto behaviour = std::make_unique<T>();
        T& added = *behaviour;
        Attach(std::move(behaviour), true);
        return added;
    }

    // The first behaviour that is a T (a class or an interface), or null.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& behaviour : _behaviours) {
            if (T* found = dynamic_cast<T*>(behaviour.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& behaviour : _behaviours) {
            if (T* one = dynamic_cast<T*>(behaviour.get())) found.push_back(one);
        }
        return found;
    }

    // On this object or the nearest parent that has one.
    template <class T>
    T* GetBehaviourInParent() const {
        for (const SceneObject* at = this; at; at = at->_parent) {
            if (T* found = at->GetBehaviour<T>()) return found;
        }
        return nullptr;
    }

    // On this object or below it, depth first in child order.
    template <class T>
    T* GetBehaviourInChildren() const {
        if (T* found = GetBehaviour<T>()) return found;
        for (const SceneObject* child : _children) {
            if (T* found = child->GetBehaviourInChildren<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return _behaviours; }

private:
    friend class Scene;
    friend class SceneBuilder;

    SceneObject(Scene& scene, ObjectId id, int hashCode, std::string name);
    Behaviour& Attach(std::unique_ptr<Behaviour> behaviour, bool awake);

    Scene& _scene;
    ObjectId _id;
    int _hashCode;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;  // kept by the scene as activity changes
    bool _destroyed = false;
    uint64_t _order = 0;           // see Scene::HierarchyRank
    SceneObject* _prev = nullptr;  // neighbours in hierarchy order, through the whole scene
    SceneObject* _next = nullptr;
    bool _reorder = false;  // moved: its update entries are to be placed again
    Transform _transform;
    std::unique_ptr<ui::RectTransform> _rect;
    std::vector<std::unique_ptr<Behaviour>> _behaviours;
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
};

}  // namespace engine
