#pragma once
// The scene's physics on the ground plane: one world that the scene's bodies, walls and
// trigger areas join when they start, stepped at its fixed rate after the frame's systems.
// Bodies are drawn between their last two steps, so they move smoothly at any frame rate.
//
// Before each frame's steps, the listeners on each body's object set its velocity
// (IFixedStepListener); every step of one frame applies the same velocity.

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "player/character/scene_bindings.h"

namespace Game {

class PhysicsGround final : public engine::Behaviour {
public:
    PhysicsGround();
    ~PhysicsGround() override;

    // Steps the world by the frame's time, then puts each body's object where it is drawn.
    void Update(float seconds) override;

    engine::PhysicsWorld& world() { return *_world; }
    // The scene's physics, or null when it has none.
    static PhysicsGround* Find(engine::Scene& scene);

    // A body joins the list of those drawn after each step.
    void Join(const engine::ObjectRef& body) { _bodies.push_back(body); }

private:
    std::unique_ptr<engine::PhysicsWorld> _world;
    std::vector<engine::ObjectRef> _bodies;
};

// An upright moving circle: the player's is dynamic, frictionless and never sleeps.
class GroundRigidbody final : public engine::Behaviour, public IRigidbody {
public:
    void Describe(engine::Fields& fields) override;
    void Start() override { Body(); }
    void OnDestroy() override;

    void velocity(glm::vec3 metresPerSecond) override;
    glm::vec3 velocity() const override;
    void position(glm::vec3 metres) override;

    // Tells the listeners on its object, then applies nothing itself.
    void BeforeStep(float seconds);
    // Moves its object to where the body is drawn, keeping its height.
    void Draw();

    float radius = 0.3f;  // metres
    std::string tag = "Player";

private:
    // The body, joined to the scene's physics on first use; throws without one.
    engine::BodyId Body();

    engine::ObjectRef _ground;
    engine::BodyId _body;
};

// A wall or a piece of equipment that blocks bodies: a box of `size` (metres; x and z count)
// centred on its object and turned with its yaw.
class GroundBox final : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override;
    void Start() override;
    void OnDestroy() override;

    glm::vec3 size{1.0f};

private:
    engine::ObjectRef _ground;
    engine::ShapeId _shape;
};

// An area that tells the ITriggerReceivers on its object when a body of `tag` enters or
// leaves it: a box of `size` centred on its object.
class GroundTrigger final : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override;
    void Start() override;
    void OnDestroy() override;

    glm::vec3 size{1.0f};
    std::string tag = "Player";

private:
    engine::ObjectRef _ground;
    engine::TriggerId _trigger;
};

}  // namespace Game
