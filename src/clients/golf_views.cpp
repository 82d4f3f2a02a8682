/*
 * Shows the bucket while a workout runs, sends balls off and takes them away at a hole. The
 * point's view turns the start and finish of a workout into calls on its bucket. A ball has to go
 * through Init, which finds its rigid body, before it can be pushed. The hole removes nothing
 * itself: it looks for a ball's view on whatever came in, and that view destroys its entity.
 */
#include "clients/golf_views.h"

#include <stdexcept>

#include "core/platform/services.h"
#include "engine/assets/asset_error.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/time/random.h"

ENGINE_REGISTER_BEHAVIOUR(Game::GolfBucket, "GolfBucket")
ENGINE_REGISTER_BEHAVIOUR(Game::GolfPointView, "GolfPointView")
ENGINE_REGISTER_BEHAVIOUR(Game::GolfBallView, "GolfBallView")
ENGINE_REGISTER_BEHAVIOUR(Game::GolfHole, "GolfHole")

namespace Game {

void GolfBucket::Describe(engine::Fields& fields) {
    Behaviour::Describe(fields);
    fields.Reference("animator", animator);
    fields.Reference("ballsEffect", ballsEffect);
}

void GolfBucket::SetActive(bool value) {
    animator->Play(value ? _show : _hide);
    if (value)
        ballsEffect->Play();
    else
        ballsEffect->Stop();
}

void GolfPointView::Describe(engine::Fields& fields) {
    ServicePoint::Describe(fields);
    fields.Reference("golfBucket", golfBucket);
}

void GolfPointView::Awake() {
    ServicePoint::Awake();
    // The golf systems play on the first process point, so an empty list is refused on waking,
    // with the path of the object at fault, rather than at the first workout.
    if (processPoints.empty())
        throw engine::AssetError(object().path() +
                                 " GolfPointView.processPoints: expected a spot to play on");
}

void GolfPointView::Init(ecs::Entity& entity) {
    ServicePoint::Init(entity);
    gameEntity()->isGolfPoint(true);
}

void GolfPointView::OnServicePointStartWorkoutProcess(GameEntity& entity) {
    // The notifiers go in the order of their names, finish before start: a workout that began
    // and ended in this frame has hidden the bucket already, and it stays hidden.
    golfBucket->SetActive(!entity.isServicePointFinishWorkoutProcess());
}

void GolfPointView::OnServicePointFinishWorkoutProcess(GameEntity&) {
    golfBucket->SetActive(false);
}

void GolfBallView::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Vector("forceMin", forceMin);
    fields.Vector("forceMax", forceMax);
    fields.Enum("forceMode", forceMode,
                {{"Impulse", int(engine::PushMode::Impulse)},
                 {"VelocityChange", int(engine::PushMode::VelocityChange)}});
}

void GolfBallView::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    _rigidbody = object().GetBehaviour<engine::Rigidbody>();
    if (!_rigidbody)
        throw std::runtime_error(object().path() + ": a GolfBallView needs a rigid body beside it");
}

// Separate statements fix the order of the draws. With the default bounds x falls in 1 to 2, y in
// 3 to 5 and z is 0, so the ball goes up and along +X.
void GolfBallView::AddForce() {
    engine::Random& random = Platform::RandomNumbers();
    glm::vec3 force;
    force.x = random.Range(forceMin.x, forceMax.x);
    force.y = random.Range(forceMin.y, forceMax.y);
    force.z = random.Range(forceMin.z, forceMax.z);
    AddForce(force, forceMode);
}

void GolfBallView::AddForce(glm::vec3 force, engine::PushMode mode) {
    if (!_rigidbody) throw std::logic_error(object().path() + ": the golf ball is not bound");
    _rigidbody->Push(force, mode);
}

void GolfBallView::OnEnterHole() {
    GameEntity* ball = gameEntity();
    // Two holes in one step: the first one took it.
    if (ball && ball->isEnabled()) ball->Destroy();
}

// Whatever has no ball view passes through without effect.
void GolfHole::OnTriggerEnter(engine::TriggerArea&, engine::SceneObject* other) {
    if (!other) return;
    if (GolfBallView* ball = other->GetBehaviour<GolfBallView>()) ball->OnEnterHole();
}

}  // namespace Game
