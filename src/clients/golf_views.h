#pragma once
// The golf range as the scene shows it: the golf point with its bucket of balls, the balls that
// the golfers send off, and the hole that swallows them.

#include <cstdint>

#include <glm/vec3.hpp>

#include "core/views/entity_view.h"
#include "engine/bindings/rigidbody.h"
#include "engine/bindings/trigger_area.h"
#include "engine/scene/ref.h"
#include "player/character/scene_bindings.h"
#include "world/service_point_view.h"

namespace Game {

// The bucket of balls beside a golf point, shown while someone plays there. Bound to no entity.
class GolfBucket final : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override;

    // Shown: the bucket's animator jumps to "Show" and its balls effect plays; hidden: "Hide",
    // and the effect stops throwing (what is out already lands).
    void SetActive(bool value);

    engine::Ref<IAnimator> animator;
    engine::Ref<IParticleEffect> ballsEffect;

private:
    const int32_t _hide = AnimatorHash("Hide");
    const int32_t _show = AnimatorHash("Show");
};

// A golf point: a client plays here on process point 0 while its bucket stands by. The bucket
// shows from the start of a workout to its end; one that starts and ends in the same frame
// leaves it hidden.
class GolfPointView final : public ServicePoint {
public:
    void Describe(engine::Fields& fields) override;
    // Refuses a point with no process point to play on, naming it.
    void Awake() override;
    void Init(ecs::Entity& entity) override;
    ServicePointType Type() const override { return ServicePointType::Golf; }
    void OnServicePointStartWorkoutProcess(GameEntity& entity) override;
    void OnServicePointFinishWorkoutProcess(GameEntity& entity) override;

    engine::Ref<GolfBucket> golfBucket;
};

// One ball in flight: a falling rigid body on its own object, pushed once when it is shot.
class GolfBallView final : public Core::Extension::GameEntityView {
public:
    void Describe(engine::Fields& fields) override;
    // Binds, then finds the rigid body of its object; throws when there is none.
    void Init(ecs::Entity& entity) override;

    // A push drawn between forceMin and forceMax on each axis, x first, in world axes.
    void AddForce();
    void AddForce(glm::vec3 force, engine::PushMode mode);
    // The ball dropped into a hole: it goes, and its object with it.
    void OnEnterHole();

    glm::vec3 forceMin{1.0f, 3.0f, 0.0f};
    glm::vec3 forceMax{2.0f, 5.0f, 0.0f};
    engine::PushMode forceMode = engine::PushMode::Impulse;

private:
    engine::Rigidbody* _rigidbody = nullptr;
};

// Beside the trigger area of a hole (watching the balls' tag, "GolfBall"): every ball that
// enters it drops in. Other areas let balls pass.
class GolfHole final : public engine::Behaviour, public engine::TriggerHandler {
public:
    void OnTriggerEnter(engine::TriggerArea& area, engine::SceneObject* other) override;
};

}  // namespace Game
