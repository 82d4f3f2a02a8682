/*
 * Turns changes of the player entity's components into what the scene shows. Velocity goes in two
 * steps: OnVelocity only stores it, and FixedStep hands it to the rigid body, so one stored value
 * serves every physics step until the next change. The other listeners act at once, on the
 * transform, the animations, the money label or the pay effect.
 */
#include "player/character/player_view.h"

#include <stdexcept>

#include "engine/bindings/rigidbody.h"
#include "engine/scene/behaviour_registry.h"
#include "player/character/character_animations.h"
#include "player/room/player_personal_ui.h"

ENGINE_REGISTER_BEHAVIOUR(Game::ItemsStackInHand, "ItemsStackInHand")
ENGINE_REGISTER_BEHAVIOUR(Game::PlayerView, "PlayerView")

namespace Game {

glm::vec3 ItemsStackInHand::Position() const {
    return transform().position();
}

void PlayerView::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("personalUI", personalUI);
    fields.Reference("animations", animations);
    fields.Reference("itemsStackInHand", itemsStackInHand);
    // The pay listeners test this one for null. The three above are used unchecked, so the scene
    // must set them.
    fields.Reference("moneySpendEffect", moneySpendEffect).Optional();
}

void PlayerView::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    _rigidbody = engine::Ref<engine::Rigidbody>(object());
    if (!_rigidbody)
        throw std::runtime_error(object().path() + ": PlayerView needs a rigid body on its object");
    // Binding starts from rest, so no velocity stored earlier reaches the next physics step.
    _velocity = glm::vec3(0.0f);
}

PlayerPersonalUI& PlayerView::PersonalUI() const {
    return *personalUI;
}

// Does nothing while no body is bound, as before Init. A stored velocity of (3, 1, 4) reaches the
// body as (3, 4).
void PlayerView::FixedStep(float) {
    // The body moves on the ground plane; its height is the game's.
    if (engine::Rigidbody* body = _rigidbody.get()) body->velocity({_velocity.x, _velocity.z});
}

// Moving the object from code takes its body there at once.
void PlayerView::OnPosition(GameEntity&, const glm::vec3& value) {
    transform().position(value);
}

void PlayerView::OnRotation(GameEntity&, const glm::quat& value) {
    transform().rotation(value);
}

void PlayerView::OnVelocity(GameEntity&, const glm::vec3& value) {
    _velocity = value;
}

void PlayerView::OnRelativeSpeed(GameEntity&, float value) {
    animations->PlayMoveBlend(value);
}

void PlayerView::OnItemsStackMax(GameEntity&, int) {}

void PlayerView::OnItemsInHandsState(GameEntity&, bool value) {
    animations->SwitchBlend(value ? BlendState::Care : BlendState::Normal);
}

void PlayerView::OnPlayerPickUpMoney(GameEntity&, int value) {
    // A reset to 0 leaves the last sum on the label instead of drawing a zero.
    if (value > 0) personalUI->RedrawValue(value);
}

void PlayerView::OnPlayerPickUpMoneyFadeValue(GameEntity&, float value) {
    personalUI->RedrawFade(value);
    // The last fade is drawn before the label is switched off; 0.1 still leaves it on.
    if (value <= 0.0f) personalUI->ActivateState(false);
}

void PlayerView::OnPlayerStartPay(GameEntity& entity) {
    // With the finish flag already set, Stop may have run, and a Play now could have no Stop after
    // it.
    if (entity.isPlayerFinishPay()) return;
    if (IParticleEffect* effect = moneySpendEffect.get()) effect->Play();
}

void PlayerView::OnPlayerFinishPay(GameEntity&) {
    if (IParticleEffect* effect = moneySpendEffect.get()) effect->Stop();
}

void PlayerView::OnPlayIdleness(GameEntity&) {
    animations->PlayIdleness();
}

void PlayerView::OnStopIdleness(GameEntity&) {
    animations->StopIdleness();
}

}  // namespace Game
