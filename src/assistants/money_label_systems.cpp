/*
 * Keeps the collected-money label and the walking speed up to date on the assistant entities. A
 * credit sets a due time, and the frame system compares it with the same clock, publishes the
 * seconds left and finally clears both total and timer. The speed system is independent of these
 * two and reads the navigation agent.
 */
#include "assistants/money_label_systems.h"

#include <glm/geometric.hpp>

#include "clients/walker.h"
#include "core/platform/services.h"
#include "engine/time/clock.h"

namespace Game {

AssistantFirstPickUpMoneyReactSystem::AssistantFirstPickUpMoneyReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::AssistantPickUpMoney().Added()) {}

// The timer is a moment on the clock, not a duration. With a display time of 2, a credit at 10
// sets 12, and another at 11 moves it to 13.
void AssistantFirstPickUpMoneyReactSystem::Execute(ecs::Entities<GameEntity> assistants) {
    const float now = Platform::Time().timeSinceStart();
    for (GameEntity& assistant : assistants)
        assistant.ReplaceAssistantPickUpMoneyTimer(
            now + assistant.assistantShowPickUpMoneyLabelTime().value);
}

AssistantPickUpMoneyObserverSystem::AssistantPickUpMoneyObserverSystem(GameContext& gameContext)
    : _assistants(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Assistant, GameComponentsLookup::AssistantPickUpMoney,
           GameComponentsLookup::AssistantPickUpMoneyTimer}))) {}

void AssistantPickUpMoneyObserverSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _assistants.Members()) {
        auto& assistant = static_cast<GameEntity&>(*entity);
        if (assistant.assistantPickUpMoney().value == 0) continue;
        const float timer = assistant.assistantPickUpMoneyTimer().value;
        // The fade is in seconds: a timer of 12 at time 10.5 gives 1.5.
        assistant.ReplaceAssistantPickUpMoneyFadeValue(timer - now);
        if (timer > now) continue;
        // The last difference can fall below 0, so the fade is set to exactly 0 before the total
        // is cleared. The 0 total doesn't restart the timer, because that system's Filter wants
        // more than 0.
        assistant.ReplaceAssistantPickUpMoneyFadeValue(0.0f);
        assistant.ReplaceAssistantPickUpMoney(0);
        assistant.RemoveAssistantPickUpMoneyTimer();
    }
}

AssistantVelocityObserverSystem::AssistantVelocityObserverSystem(GameContext& gameContext)
    : _assistants(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Assistant, GameComponentsLookup::NavigationAgent}))) {}

void AssistantVelocityObserverSystem::Execute() {
    for (ecs::Entity* entity : _assistants.Members()) {
        auto& assistant = static_cast<GameEntity&>(*entity);
        const WalkerHandle& walker = assistant.navigationAgent().value;
        // An empty walker handle counts as standing still. Squaring both speeds avoids a root: 3
        // against a top speed of 6 gives 9 / 36 = 0.25, not 0.5.
        const glm::vec3 velocity = walker ? walker->velocity() : glm::vec3(0.0f);
        const float top = assistant.hasMaxMoveSpeed() ? assistant.maxMoveSpeed().value : 0.0f;
        // Without a top speed there is no proportion: the walker stands.
        const float relative = top > 0.0f ? glm::dot(velocity, velocity) / (top * top) : 0.0f;
        // Told only when it changes: the animator holds the last value told.
        if (!assistant.hasRelativeSpeed() || !(assistant.relativeSpeed().value == relative))
            assistant.ReplaceRelativeSpeed(relative);
        assistant.ReplaceVelocity(velocity);
    }
}

}  // namespace Game
