#pragma once
// A moving circle of the physics world (the player, a ball): dynamic unless kinematic, upright,
// frictionless by default and never asleep. It joins the world where its object stands when the
// object becomes active in the hierarchy and leaves when it is deactivated or destroyed.
//
// Each frame, after the worlds step, the object moves to the body's drawn pose (between the last
// two steps); its height and rotation are left alone, so the game turns the character itself.
// Moving the object from code moves the body there at once (a teleport, not a sweep).
// Set velocities from FixedStep (see FixedStepHandler): the world keeps a velocity until
// contacts change it.

#include <string>

#include <glm/vec2.hpp>

#include "engine/bindings/world_member.h"
#include "engine/physics/physics_world.h"

namespace engine {

class Rigidbody final : public WorldMember {
public:
    void Describe(Fields& fields) override;

    // Metres per second on the ground plane (x, z). Kept for the body until it joins.
    glm::vec2 velocity() const;
    void velocity(glm::vec2 metresPerSecond);

    const std::string& tag() const { return _settings.tag; }
    // Settings take effect when the body next joins the world.
    const BodySettings& settings() const { return _settings; }
    void settings(const BodySettings& settings) { _settings = settings; }

    // The body in the world, or an empty handle while it is not there.
    BodyId body() const { return _body; }
    // The body this one had most recently, even once removed: a trigger's exit names it.
    BodyId lastBody() const { return _lastBody; }

private:
    void Sync(WorldBindings& bindings) override;
    void Follow(WorldBindings& bindings) override;
    void Remove(WorldBindings& bindings) override;

    BodySettings _settings;
    glm::vec2 _velocity{0.0f};
    BodyId _body;
    BodyId _lastBody;
    glm::vec3 _written{0.0f};  // where Follow last put the object
};

// The rigidbody whose body this is (now or most recently), or null.
Rigidbody* FindRigidbody(const WorldBindings& bindings, BodyId body);

}  // namespace engine
