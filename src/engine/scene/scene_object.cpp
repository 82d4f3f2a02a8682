/*
 * Keeps one object's links in the hierarchy, its own active flag, its rect and its behaviours, and
 * passes changes on to the scene. SetActive and SetParent change the object first, then have
 * ActivityChanged work out what is active and tell the behaviours concerned. Attach takes
 * ownership of a behaviour and, when asked, wakes it at once.
 */
#include "engine/scene/scene_object.h"

#include <stdexcept>

#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, ObjectId id, int hashCode, std::string name)
    : _scene(scene), _id(id), _hashCode(hashCode), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (active == _activeSelf) return;
    _activeSelf = active;
    ++_scene._hierarchyChanges;
    _scene.ActivityChanged(*this);
}

ui::RectTransform& SceneObject::AddRect() {
    if (!_rect) _rect = std::make_unique<ui::RectTransform>();
    return *_rect;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (_destroyed) throw std::logic_error("cannot move a destroyed object");
    if (parent) {
        if (&parent->_scene != &_scene) throw std::logic_error("the parent is in another scene");
        if (parent->_destroyed) throw std::logic_error("the parent is destroyed");
        // Starts at the parent itself, so an object cannot become its own parent either. The
        // checks all come before any change, so a throw leaves the hierarchy as it was.
        for (const SceneObject* at = parent; at; at = at->_parent) {
            if (at == this) throw std::logic_error("an object cannot go below itself");
        }
    }
    if (parent == _parent) return;

    // Read before Place, while the old parent still determines them.
    const glm::vec3 position = _transform.position();
    const glm::quat rotation = _transform.rotation();
    const glm::vec3 scale = _transform.lossyScale();

    _scene.Place(*this, parent);
    ++_scene._rankVersion;
    ++_scene._hierarchyChanges;
    _transform.Moved();

    if (keepWorld) {
        _transform.position(position);
        _transform.rotation(rotation);
        const glm::vec3 parentScale = parent ? parent->_transform.lossyScale() : glm::vec3(1.0f);
        glm::vec3 local = _transform.localScale();
        for (int axis = 0; axis < 3; ++axis) {
            // World scale 6 under a parent of scale 2 becomes local 3. Where the parent's scale is
            // 0, the axis keeps its local value.
            if (parentScale[axis] != 0.0f) local[axis] = scale[axis] / parentScale[axis];
        }
        _transform.localScale(local);
    }
    _scene.ActivityChanged(*this);
}

int SceneObject::siblingIndex() const {
    const std::vector<SceneObject*>& siblings = _parent ? _parent->_children : _scene.roots();
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i] == this) return int(i);
    return -1;
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    std::size_t start = 0;
    // For "A/B", start goes 0, 2, 4 and the loop ends because 4 is past the size, 3. Each step
    // takes the first child of that name not destroyed and does not go back to try another.
    while (at && start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view name = path.substr(start, end - start);
        const SceneObject* next = nullptr;
        for (const SceneObject* child : at->_children) {
            if (!child->_destroyed && child->_name == name) {
                next = child;
                break;
            }
        }
        at = next;
        start = end + 1;
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const {
    std::string result = _name;
    for (const SceneObject* at = _parent; at; at = at->_parent) result = at->_name + "/" + result;
    return result;
}

Behaviour& SceneObject::Attach(std::unique_ptr<Behaviour> behaviour, bool awake) {
    if (_destroyed) throw std::logic_error("cannot add a behaviour to a destroyed object");
    if (!behaviour || behaviour->_object)
        throw std::logic_error("the behaviour is already attached");
    behaviour->_object = this;
    behaviour->_index = uint32_t(_behaviours.size());
    Behaviour& added = *behaviour;
    _behaviours.push_back(std::move(behaviour));
    if (awake) {
        added._awake = true;
        added.Awake();
        // Awake may destroy this object, but it is freed only at EndFrame, so the flag can still
        // be read.
        if (!_destroyed) _scene.Woke(added);
    }
    return added;
}

}  // namespace engine
