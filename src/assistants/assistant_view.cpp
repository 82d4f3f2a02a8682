/*
 * Carries an assistant's entity data over to its scene object. Changes of the entity's components
 * arrive through the listener methods, which pass them to the navigation walker, the animator, the
 * transform or the money label. The view keeps no copy of those values; its one piece of own state
 * is the walker, which is made when first asked for and then shared.
 */
#include "assistants/assistant_view.h"

#include "engine/bindings/navigation_agent.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "player/character/player_view.h"

ENGINE_REGISTER_BEHAVIOUR(Game::CharacterAssistantAnimations, "CharacterAssistantAnimations")
ENGINE_REGISTER_BEHAVIOUR(Game::AssistantPersonalUI, "AssistantPersonalUI")
ENGINE_REGISTER_BEHAVIOUR(Game::AssistantView, "AssistantView")

namespace Game {

void CharacterAssistantAnimations::SwitchBlend(BlendState state) {
    animator->SetBool(_careParam, state == BlendState::Care);
}

void AssistantView::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Number("showMoneyUITime", showMoneyUITime).Min(0);
    fields.Number("arrivalDistance", arrivalDistance).Min(0.01);
    fields.Reference("navigationAgent", navigationAgent);
    fields.Reference("animations", animations);
    fields.Reference("itemsStackInHand", itemsStackInHand);
    fields.Reference("personalUI", personalUI);
}

// The label counts its fade against the same showMoneyUITime that ShowMoneyUITime() hands out, so
// both sides must keep using this one field.
void AssistantView::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    personalUI->MaxTime(showMoneyUITime);
}

void AssistantView::Rename(const std::string& newName) {
    if (!newName.empty()) object().name(newName);
}

const std::shared_ptr<AssistantWalker>& AssistantView::NavigationAgent() {
    // The walker copies the arrival distance here, so a later change of the field does not reach
    // it. It also holds the agent by reference, so whoever keeps the shared pointer must not use
    // it after the agent is gone.
    if (!_walker) _walker = std::make_shared<AgentWalker>(*navigationAgent, arrivalDistance);
    return _walker;
}

engine::ObjectRef AssistantView::ItemsStackInHandTransform() const {
    return engine::ObjectRef(itemsStackInHand->object());
}

void AssistantView::OnNavigationDestinationPosition(GameEntity&, const glm::vec3& value) {
    NavigationAgent()->destination(value);
}

void AssistantView::OnRelativeSpeed(GameEntity&, float value) {
    animations->PlayMoveBlend(value);
}

void AssistantView::OnPosition(GameEntity&, const glm::vec3& value) {
    transform().position(value);
}

void AssistantView::OnRotation(GameEntity&, const glm::quat& value) {
    transform().rotation(value);
}

void AssistantView::OnMaxMoveSpeed(GameEntity&, float value) {
    NavigationAgent()->maxSpeed(value);
}

void AssistantView::OnItemsInHandsState(GameEntity&, bool value) {
    animations->SwitchBlend(value ? BlendState::Care : BlendState::Normal);
}

void AssistantView::OnAssistantPickUpMoney(GameEntity&, int value) {
    // An amount of zero or less leaves the label as it is.
    if (value > 0) personalUI->RedrawValue(value);
}

void AssistantView::OnAssistantPickUpMoneyFadeValue(GameEntity&, float value) {
    personalUI->RedrawFade(value);
    // The last fade value is drawn before the panel is switched off, so the label does not keep a
    // half-faded look for its next showing.
    if (value <= 0.0f) personalUI->ActivateState(false);
}

}  // namespace Game
