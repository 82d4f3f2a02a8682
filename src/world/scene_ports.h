#pragma once
// What the world's views ask of the scene beyond objects and transforms: an animator to drive
// and a particle effect to play (the characters' interfaces, shared), a text to set in the
// world and a camera rig to aim. Each is an interface that a behaviour of the scene
// implements; a view's authored reference names the object that holds it.

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "player/character/scene_bindings.h"

namespace Game {

// A line of text shown in the world, such as a price over a purchase area.
class ITextLabel {
public:
    virtual void text(std::string value) = 0;
    virtual const std::string& text() const = 0;

protected:
    ~ITextLabel() = default;
};

// A rig that moves the rendering camera: it follows one object at an offset and aims at one.
class ICameraRig {
public:
    virtual void followTarget(engine::ObjectRef target) = 0;
    virtual void lookAtTarget(engine::ObjectRef target) = 0;
    // Metres from the followed object to the camera, in world axes.
    virtual void followOffset(glm::vec3 offset) = 0;

protected:
    ~ICameraRig() = default;
};

}  // namespace Game

namespace Game {

// Shows or hides an authored part; a part left unset is skipped.
inline void ShowObject(const engine::ObjectRef& part, bool shown) {
    if (engine::SceneObject* object = part.get()) object->SetActive(shown);
}

}  // namespace Game
