/*
 * Reaches the scene through the owning object, so until one is attached each call here throws
 * std::logic_error, except Resume on a behaviour that is not resting.
 */
#include "engine/scene/behaviour.h"

#include <stdexcept>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace engine {

SceneObject& Behaviour::object() const {
    if (!_object) throw std::logic_error("this behaviour is not attached to an object");
    return *_object;
}

Transform& Behaviour::transform() const {
    return object().transform();
}

Scene& Behaviour::scene() const {
    return object().scene();
}

void Behaviour::Rest() {
    scene().Rest(*this);
}

void Behaviour::Resume() {
    if (_resting) scene().Resume(*this);
}

void Behaviour::Update(float /*seconds*/) {
    // Scene::Join reads this flag, so a started behaviour is not listed again when its object is
    // reactivated.
    _updates = false;
    scene().UpdatesChanged(*this);
}

}  // namespace engine
