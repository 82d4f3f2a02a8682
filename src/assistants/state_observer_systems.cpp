/*
 * Logs the work states of assistants as their flags are set. The shared base class does the
 * filtering and writing, while each derived class supplies just a trigger and the name to print.
 * The group at the end creates one observer per watched state.
 */
#include "assistants/state_observer_systems.h"

#include <utility>

#include <fmt/format.h>

#include "core/debug/dbg.h"

namespace Game {

// The name is taken by value and moved into the member, so the observer owns its text.
AssistantStateFlagObserver::AssistantStateFlagObserver(GameContext& gameContext,
                                                       ecs::Trigger trigger, std::string stateName)
    : ReactiveSystem(gameContext, trigger), _stateName(std::move(stateName)) {}

void AssistantStateFlagObserver::Execute(ecs::Entities<GameEntity> assistants) {
    for (GameEntity& assistant : assistants) {
        // An assistant without a hash code is logged as 0 instead of having a missing component
        // read.
        const int hash = assistant.hasHashCode() ? assistant.hashCode().value : 0;
        Dbg::Log(
            fmt::format("<color=#E9D8A6>{}</color>  <color=#0A9396>{}</color>", hash, _stateName));
    }
}

// The trigger and the printed name are tied together only by hand, here and in the observers
// below, so renaming a state means changing both.
AssistantStateFindItemObsorverSystem::AssistantStateFindItemObsorverSystem(GameContext& gameContext)
    : AssistantStateFlagObserver(gameContext, GameMatcher::AssistantStateFindItem().Added(),
                                 "AssistantStateFindItem") {}

AssistantStateGoToItemsBoxObsorverSystem::AssistantStateGoToItemsBoxObsorverSystem(
    GameContext& gameContext)
    : AssistantStateFlagObserver(gameContext, GameMatcher::AssistantStateGoToItemsBox().Added(),
                                 "AssistantStateGoToItemsBox") {}

AssistantStatePickupItemsObsorverSystem::AssistantStatePickupItemsObsorverSystem(
    GameContext& gameContext)
    : AssistantStateFlagObserver(gameContext, GameMatcher::AssistantStatePickupItems().Added(),
                                 "AssistantStatePickupItems") {}

AssistantStateGoToClientObsorverSystem::AssistantStateGoToClientObsorverSystem(
    GameContext& gameContext)
    : AssistantStateFlagObserver(gameContext, GameMatcher::AssistantStateGoToClient().Added(),
                                 "AssistantStateGoToClient") {}

AssistantStateFindClientObsorverSystem::AssistantStateFindClientObsorverSystem(
    GameContext& gameContext)
    : AssistantStateFlagObserver(gameContext, GameMatcher::AssistantStateFindClient().Added(),
                                 "AssistantStateFindClient") {}

// Watching a further state takes a derived class and an Add here. The waiting state that Hire
// gives a new assistant has no observer in this group, so its hiring leaves no line.
AssistantStateObserverSystems::AssistantStateObserverSystems(GameContext& gameContext) {
    Add<AssistantStateFindItemObsorverSystem>(gameContext);
    Add<AssistantStateGoToItemsBoxObsorverSystem>(gameContext);
    Add<AssistantStatePickupItemsObsorverSystem>(gameContext);
    Add<AssistantStateGoToClientObsorverSystem>(gameContext);
    Add<AssistantStateFindClientObsorverSystem>(gameContext);
}

}  // namespace Game
