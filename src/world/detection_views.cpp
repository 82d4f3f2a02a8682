/*
 * Passes the player's trigger crossings on as fresh Game entities, and view calls on as animator
 * parameters. The engine's callbacks reduce a crossing to the area's tag, and the overloads taking
 * a tag decide whether it counts before a subclass fills the entity. A PurchaseArea needs
 * Initialize before Highlight or Pulsing, because both reach the animator found there.
 */
#include "world/detection_views.h"

#include <stdexcept>

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER_BEHAVIOUR(Game::DetectionArea, "DetectionArea")
ENGINE_REGISTER_BEHAVIOUR(Game::PurchaseArea, "PurchaseArea")
ENGINE_REGISTER_BEHAVIOUR(Game::ExclamationMark, "ExclamationMark")

namespace Game {
namespace {

// Animator names, hashed once.
const int32_t kHighlight = AnimatorHash("highlight");
const int32_t kPulsing = AnimatorHash("pulsing");
const int32_t kHide = AnimatorHash("hide");

}  // namespace

void DetectionArea::Describe(engine::Fields& fields) {
    // A negative size would put the low corner of Bounds above the high one, and ContainsOnGround
    // would then hold for no point.
    fields.Vector("size", size).Min(0);
}

glm::vec3 DetectionArea::Center() const {
    return transform().position();
}

void ColliderDetectPlayer::OnTriggerEnter(engine::TriggerArea& area, engine::SceneObject*) {
    OnTriggerEnter(area.tag());
}

void ColliderDetectPlayer::OnTriggerExit(engine::TriggerArea& area, engine::SceneObject*) {
    OnTriggerExit(area.tag());
}

void ColliderDetectPlayer::OnTriggerEnter(const std::string& tag) {
    // Tested before CreateEntity, so a crossing by another tag makes no entity that somebody would
    // have to destroy.
    if (tag != kPlayerTag) return;
    OnEnter(Contexts::sharedInstance().game().CreateEntity());
}

void ColliderDetectPlayer::OnTriggerExit(const std::string& tag) {
    if (tag != kPlayerTag) return;
    OnExit(Contexts::sharedInstance().game().CreateEntity());
}

void PurchaseArea::Initialize() {
    _animator = object().GetBehaviour<IAnimator>();
    if (!_animator)
        throw std::runtime_error(object().path() + ": a PurchaseArea needs an animator beside it");
}

IAnimator& PurchaseArea::Animator() const {
    // Reached when Initialize has not run or has thrown; the error then names the object instead
    // of a null being dereferenced.
    if (!_animator)
        throw std::logic_error(object().path() + ": the PurchaseArea was not initialised");
    return *_animator;
}

void PurchaseArea::Highlight(bool value) {
    Animator().SetBool(kHighlight, value);
}

void PurchaseArea::Pulsing(bool value) {
    Animator().SetBool(kPulsing, value);
}

void ExclamationMark::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("animator", animator);
}

void ExclamationMark::SetTriggerHide() {
    animator->SetTrigger(kHide);
}

void ExclamationMark::OnXAxisRotation(GameEntity&, const glm::quat& value) {
    transform().rotation(value);
}

}  // namespace Game
