// Physics on the ground plane. Everything that collides in the gym moves over the floor, so the
// world is flat: a point is glm::vec2(x, z) in metres, and a yaw is radians about +Y, turning the
// same way as glm::rotate(yaw, {0, 1, 0}) (a positive yaw turns +X toward -Z). Heights (a ball's
// bounce) are kept apart, in BallHeight.
//
// The world steps at a fixed rate from an accumulator, so a run is the same at any frame rate;
// bodies also keep the pose of the step before, and draw between the two.
//
// Handles are weak. Removing a stale handle does nothing and returns false; reading or writing
// through one throws WorldError.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/slot_pool.h"

namespace engine {

using ShapeId = Handle<struct ShapeTag>;
using BodyId = Handle<struct BodyTag>;
using TriggerId = Handle<struct TriggerTag>;

enum class BodyKind {
    Dynamic,    // pushed by the world: the player, a ball
    Kinematic,  // moves at the velocity it is given and pushes dynamic bodies; triggers miss it
};

// A moving circle. The player is the default: dynamic, frictionless, upright, never asleep.
struct BodySettings {
    BodyKind kind = BodyKind::Dynamic;
    glm::vec2 position{0.0f};
    float radius = 0.3f;         // metres
    float density = 1.0f;        // kilograms per square metre of ground
    float friction = 0.0f;       // 0 slides along walls
    float restitution = 0.0f;    // 0 stops at a wall, 1 bounces back at full speed
    float linearDamping = 0.0f;  // per second; a rolling ball wants a little
    bool fixedRotation = true;   // an upright person does not spin on contact
    bool canSleep = false;       // a sleeping body wakes only on contact
    std::string tag;             // what triggers listen for: "player", "ball"
};

struct TriggerEvent {
    TriggerId trigger;
    BodyId body;   // may be stale already when the body's removal caused the exit
    bool entered;  // true on entry, false on exit
};

using TriggerCallback = std::function<void(const TriggerEvent&)>;

class PhysicsWorld {
public:
    // `stepSeconds` is the fixed step; `maxStepsPerAdvance` caps the catch-up after a long frame
    // (the rest of that frame's time is dropped, so a stall slows the game instead of freezing it).
    explicit PhysicsWorld(float stepSeconds = 1.0f / 60.0f, int maxStepsPerAdvance = 8);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Static shapes: floors' walls and equipment. Half sizes and radii are positive.
    ShapeId AddBox(glm::vec2 centre, glm::vec2 halfSize, float yaw = 0.0f);
    ShapeId AddCircle(glm::vec2 centre, float radius);
    // A wall through `points` (at least two), closed back to the first point when `loop`. It
    // blocks from both sides.
    ShapeId AddWall(const std::vector<glm::vec2>& points, bool loop = false);
    bool Remove(ShapeId shape);

    BodyId AddBody(const BodySettings& settings);
    bool Remove(BodyId body);

    // The body's state at the last step.
    glm::vec2 position(BodyId body) const;
    float yaw(BodyId body) const;
    glm::vec2 velocity(BodyId body) const;
    // Moves the body at once, without sweeping through what lies between; draws there at once.
    void position(BodyId body, glm::vec2 position);
    // Metres per second. The world keeps it until contacts change it, so the game sets the
    // player's velocity every frame.
    void velocity(BodyId body, glm::vec2 velocity);

    // Where to draw the body now: between the last two steps, by how far the accumulator is
    // into the next step.
    glm::vec2 drawPosition(BodyId body) const;
    float drawYaw(BodyId body) const;

    // An area that tells `callback` when a body tagged `watchedTag` enters or leaves it. Enter
    // and exit come in pairs: a body inside when it or the trigger is removed gets its exit.
    TriggerId AddTriggerBox(glm::vec2 centre, glm::vec2 halfSize, float yaw,
                            const std::string& watchedTag, TriggerCallback callback);
    TriggerId AddTriggerCircle(glm::vec2 centre, float radius, const std::string& watchedTag,
                               TriggerCallback callback);
    bool Remove(TriggerId trigger);
    // Bodies of the watched tag inside the trigger now, in handle order.
    std::vector<BodyId> bodiesInside(TriggerId trigger) const;

    // Runs the fixed steps that `seconds` of game time hold and returns how many ran. Trigger
    // events are delivered after each step, outside the solver, so callbacks may add and
    // remove anything; exits caused by removals between frames come with the next Advance.
    int Advance(double seconds);

    float stepSeconds() const;
    // How far into the next step the accumulator is, from 0 to 1.
    float interpolation() const;
    uint64_t stepCount() const;

private:
    struct World;
    std::unique_ptr<World> _world;
};

}  // namespace engine
