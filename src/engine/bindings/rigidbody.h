#pragma once
// A moving circle of the physics world (the player, a ball): dynamic unless kinematic, upright,
// frictionless by default and never asleep. It joins the world where its object stands when the
// object becomes active in the hierarchy and leaves when it is deactivated or destroyed.
//
// Each frame, after the worlds step, the object moves to the body's drawn pose (between the last
// two steps); its rotation is left alone, so the game turns the character itself, and so is its
// height unless the body falls. Moving the object from code moves the body there at once (a
// teleport, not a sweep). Set velocities from FixedStep (see FixedStepHandler): the world keeps
// a velocity until contacts change it.
//
// A body that `falls` (a ball) has a height of its own as well: from where its object stands
// when it joins, gravity pulls it down to the floor (world y = 0, its centre resting one radius
// above), which bounces it back up by `bounce`, and while it rests there its ground speed dies
// away by `rollingDamping` per second. It still meets walls and bodies at any height.

#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/bindings/fixed_step.h"
#include "engine/bindings/world_member.h"
#include "engine/physics/ball_height.h"
#include "engine/physics/physics_world.h"

namespace engine {

// How a push changes a body's motion: by momentum (divided by the body's mass) or by speed.
enum class PushMode { Impulse, VelocityChange };

class Rigidbody final : public WorldMember, public FixedStepHandler {
public:
    void Describe(Fields& fields) override;

    // Kilograms: density times the circle's area.
    float mass() const;
    // Changes the motion at once: `amount` in world axes, kilogram metres per second for an
    // impulse, metres per second for a change of velocity. The vertical part moves only a
    // falling body (a body that does not fall ignores it).
    void Push(glm::vec3 amount, PushMode mode);

    // Whether the body has a height of its own; takes effect when the body next joins.
    bool falls() const { return _falls; }
    void falls(bool value) { _falls = value; }
    // The height of a falling body's centre over the floor, metres, and its upward speed in
    // metres per second; 0 for a body that does not fall or has not joined.
    float height() const { return _height ? _height->height() : 0.0f; }
    float verticalSpeed() const { return _height ? _height->verticalSpeed() : 0.0f; }
    // A falling body that has come to rest on the floor (its ground speed may go on).
    bool grounded() const { return _height && _height->resting(); }
    // Floor contacts of a falling body since it joined.
    int bounces() const { return _height ? _height->bounces() : 0; }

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
    // A falling body's height takes the same step as the world, just before it.
    void FixedStep(float stepSeconds) override;

    BodySettings _settings;
    bool _falls = false;
    float _bounce = 0.5f;               // share of the landing speed it rises again with, below 1
    float _rollingDamping = 2.0f;       // per second, on the floor
    float _gravity = 9.81f;             // metres per second squared, down
    std::optional<BallHeight> _height;  // while a falling body is in the world
    float _heightBefore = 0.0f;         // the centre's height before the last step
    float _pendingRise = 0.0f;          // upward speed pushed before the body joined
    glm::vec2 _velocity{0.0f};
    BodyId _body;
    BodyId _lastBody;
    glm::vec3 _written{0.0f};  // where Follow last put the object
};

// The rigidbody whose body this is (now or most recently), or null.
Rigidbody* FindRigidbody(const WorldBindings& bindings, BodyId body);

}  // namespace engine
