/*
 * Ties scene objects to a flat physics world owned by PhysicsGround. Bodies, boxes and trigger
 * areas each keep a weak reference to that ground and the id of what they added, so that they can
 * remove it when destroyed. On Update the bodies' step listeners act first, then the world
 * advances, and then the new positions are drawn back to the transforms. Trigger events go to the
 * receivers on the area's own object.
 */
#include "player/character/ground_physics.h"

#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"

ENGINE_REGISTER_BEHAVIOUR(Game::PhysicsGround, "PhysicsGround")
ENGINE_REGISTER_BEHAVIOUR(Game::GroundRigidbody, "GroundRigidbody")
ENGINE_REGISTER_BEHAVIOUR(Game::GroundBox, "GroundBox")
ENGINE_REGISTER_BEHAVIOUR(Game::GroundTrigger, "GroundTrigger")

namespace Game {
namespace {

// World Z becomes the physics' Y and the height is dropped: (3, 5, 4) gives (3, 4).
glm::vec2 Ground(glm::vec3 point) {
    return glm::vec2(point.x, point.z);
}

// The physics turns the other way about +Y: a positive yaw there turns +X towards -Z.
float PhysicsYaw(const engine::Transform& transform) {
    // An object facing +X gives atan2(1, 0), a quarter turn, and so a physics yaw of minus a
    // quarter turn.
    const glm::vec3 forward = transform.forward();
    return -std::atan2(forward.x, forward.z);
}

// Searches the scene only when the kept reference yields no ground, and then renews it.
PhysicsGround& GroundOf(engine::Behaviour& part, engine::ObjectRef& ground) {
    if (auto* found = ground.get() ? ground.get()->GetBehaviour<PhysicsGround>() : nullptr)
        return *found;
    PhysicsGround* physics = PhysicsGround::Find(part.scene());
    if (!physics)
        throw std::runtime_error(part.object().path() + ": the scene has no PhysicsGround");
    ground = engine::ObjectRef(physics->object());
    return *physics;
}

// Neither searches nor throws, which suits destruction, when the ground may already be gone.
PhysicsGround* Joined(const engine::ObjectRef& ground) {
    engine::SceneObject* object = ground.get();
    return object ? object->GetBehaviour<PhysicsGround>() : nullptr;
}

}  // namespace

PhysicsGround::PhysicsGround() : _world(std::make_unique<engine::PhysicsWorld>()) {}

PhysicsGround::~PhysicsGround() = default;

PhysicsGround* PhysicsGround::Find(engine::Scene& scene) {
    return scene.FindObjectOfType<PhysicsGround>();
}

void PhysicsGround::Update(float seconds) {
    // Destroyed bodies are dropped first, as the next loop dereferences each reference without a
    // check.
    std::erase_if(_bodies, [](const engine::ObjectRef& body) { return !body; });
    for (const engine::ObjectRef& body : _bodies)
        body.get()->GetBehaviour<GroundRigidbody>()->BeforeStep(seconds);
    _world->Advance(seconds);
    // Checked again here, since step listeners or trigger receivers may have destroyed an object
    // in the meantime.
    for (const engine::ObjectRef& body : _bodies)
        if (engine::SceneObject* object = body.get())
            object->GetBehaviour<GroundRigidbody>()->Draw();
}

void GroundRigidbody::Describe(engine::Fields& fields) {
    fields.Number("radius", radius).Min(0.01);
    fields.Text("tag", tag);
}

engine::BodyId GroundRigidbody::Body() {
    // An id counts only while the ground that gave it lives. With a new ground, the body is made
    // afresh from the current transform, radius and tag.
    if (Joined(_ground) && !_body.empty()) return _body;
    PhysicsGround& ground = GroundOf(*this, _ground);
    engine::BodySettings settings;
    settings.position = Ground(transform().position());
    settings.radius = radius;
    settings.tag = tag;
    _body = ground.world().AddBody(settings);
    ground.Join(engine::ObjectRef(object()));
    return _body;
}

void GroundRigidbody::OnDestroy() {
    if (PhysicsGround* ground = Joined(_ground)) ground->world().Remove(_body);
}

void GroundRigidbody::velocity(glm::vec3 metresPerSecond) {
    // Body() comes first: it sets _ground, so that Joined on the next line finds the world.
    const engine::BodyId body = Body();
    Joined(_ground)->world().velocity(body, Ground(metresPerSecond));
}

// Reads without creating a body: one that has not joined yet reports zero.
glm::vec3 GroundRigidbody::velocity() const {
    PhysicsGround* ground = Joined(_ground);
    if (!ground || _body.empty()) return glm::vec3(0.0f);
    const glm::vec2 v = ground->world().velocity(_body);
    return glm::vec3(v.x, 0.0f, v.y);
}

// Moves the physics body alone; the transform follows at the next Draw.
void GroundRigidbody::position(glm::vec3 metres) {
    const engine::BodyId body = Body();
    Joined(_ground)->world().position(body, Ground(metres));
}

void GroundRigidbody::BeforeStep(float seconds) {
    for (IFixedStepListener* listener : object().GetBehaviours<IFixedStepListener>())
        listener->FixedStep(seconds);
}

void GroundRigidbody::Draw() {
    PhysicsGround* ground = Joined(_ground);
    if (!ground || _body.empty()) return;
    const glm::vec2 at = ground->world().drawPosition(_body);
    // The height stays the transform's own, as the flat world has none.
    transform().position(glm::vec3(at.x, transform().position().y, at.y));
}

void GroundBox::Describe(engine::Fields& fields) {
    fields.Vector("size", size).Min(0.01);
}

void GroundBox::Start() {
    PhysicsGround& ground = GroundOf(*this, _ground);
    // AddBox is given half extents: size (4, 1, 2) at scale (1.5, 1, 1) covers 6 by 2 and is
    // passed as (3, 1).
    const glm::vec3 scaled = size * transform().lossyScale();
    _shape = ground.world().AddBox(Ground(transform().position()),
                                   glm::vec2(scaled.x, scaled.z) * 0.5f, PhysicsYaw(transform()));
}

void GroundBox::OnDestroy() {
    if (PhysicsGround* ground = Joined(_ground)) ground->world().Remove(_shape);
}

void GroundTrigger::Describe(engine::Fields& fields) {
    fields.Vector("size", size).Min(0.01);
    fields.Text("tag", tag);
}

void GroundTrigger::Start() {
    PhysicsGround& ground = GroundOf(*this, _ground);
    const engine::ObjectRef self(object());
    // Half extents again, but of the bare size, without the object's scale.
    _trigger = ground.world().AddTriggerBox(
        Ground(transform().position()), glm::vec2(size.x, size.z) * 0.5f,
        // Exits can come after this area is gone: the callback holds nothing of it but a
        // weak reference.
        PhysicsYaw(transform()), tag, [self, watched = tag](const engine::TriggerEvent& event) {
            engine::SceneObject* area = self.get();
            if (!area) return;
            // Receivers are looked up at each event, and are told the tag as it was at Start, not
            // which body crossed.
            for (ITriggerReceiver* receiver : area->GetBehaviours<ITriggerReceiver>()) {
                if (event.entered)
                    receiver->OnTriggerEnter(watched);
                else
                    receiver->OnTriggerExit(watched);
            }
        });
}

void GroundTrigger::OnDestroy() {
    if (PhysicsGround* ground = Joined(_ground)) ground->world().Remove(_trigger);
}

}  // namespace Game
