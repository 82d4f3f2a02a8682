#pragma once
// What the client rules ask of a character's navigation agent. The client view fills it from
// the scene's agent; tests fill it by hand, so the rules run without a navigation world.

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/ref.h"

namespace Game {

class AssistantWalker;

class Walker {
public:
    virtual ~Walker() = default;

    // The same walker as an assistant's, which the assistants' rules ask more of; null for any
    // other.
    virtual const AssistantWalker* assistantWalker() const { return nullptr; }

    // Starts a walk to a world point, replacing any other; the height is ignored.
    virtual void destination(glm::vec3 point) = 0;
    // True once the walk has ended, at the goal or as near as the floor allows.
    virtual bool arrived() const = 0;
    // Metres per second, on the ground plane.
    virtual glm::vec3 velocity() const = 0;
    // Metres per second at full pace; above 0.
    virtual float maxSpeed() const = 0;
    // Off: the character stands where code puts it (a workout holds it on its point).
    virtual void movement(bool on) = 0;
    // Who gives way in a crowd: higher keeps its line.
    virtual void priority(float value) = 0;
    // Turns the character where it stands; walking turns it towards its way again.
    virtual void rotation(glm::quat value) = 0;
};

using WalkerHandle = std::shared_ptr<Walker>;
using ObjectRefs = std::vector<engine::ObjectRef>;

}  // namespace Game
