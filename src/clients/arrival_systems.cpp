/*
 * Moves a client on when a walk of its visit ends. Lifting an expired wait lets the client into
 * the group of the check for its current state; that check polls the agent and calls Arrive, which
 * swaps the state flag or destroys the client. The wait component and the state flags are all that
 * the systems share.
 */
#include "clients/arrival_systems.h"

#include "core/platform/services.h"
#include "engine/time/clock.h"

namespace Game {

ClientWaitBeforeMeasureDistanceDelayProcessSystem::
    ClientWaitBeforeMeasureDistanceDelayProcessSystem(GameContext& gameContext)
    : _clients(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Client,
                              GameComponentsLookup::ClientWaitBeforeMeasureDistanceDelay}))) {}

void ClientWaitBeforeMeasureDistanceDelayProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _clients.Members()) {
        auto& client = static_cast<GameEntity&>(*entity);
        // The value is a moment on the time-since-start clock, not a remaining duration: 12.5 is
        // lifted at the first run where now is 12.5 or more.
        if (client.clientWaitBeforeMeasureDistanceDelay().value <= now)
            client.RemoveClientWaitBeforeMeasureDistanceDelay();
    }
}

// Leaving out clients that still have the wait keeps the agent's report from being read too soon
// after a new destination is set.
ClientArrivalCheck::ClientArrivalCheck(GameContext& gameContext, int stateComponent)
    : _clients(gameContext.GetGroup(
          GameMatcher::AllOf(
              {GameComponentsLookup::Client, stateComponent, GameComponentsLookup::NavigationAgent})
              .NoneOf({GameComponentsLookup::ClientWaitBeforeMeasureDistanceDelay}))) {}

void ClientArrivalCheck::Execute() {
    for (ecs::Entity* entity : _clients.Members()) {
        auto& client = static_cast<GameEntity&>(*entity);
        const WalkerHandle& walker = client.navigationAgent().value;
        // A client with an empty handle, or one still walking, keeps its state and is looked at
        // again on the next run.
        if (walker && walker->arrived()) Arrive(client);
    }
}

ClientDistanceToWaitingAreaMeasureSystem::ClientDistanceToWaitingAreaMeasureSystem(
    GameContext& gameContext)
    : ClientArrivalCheck(gameContext, GameComponentsLookup::ClientStateGoToWaitingArea) {}

void ClientDistanceToWaitingAreaMeasureSystem::Arrive(GameEntity& client) {
    // Clearing the flag takes the client out of this check's group, so one walk leads to one
    // arrival.
    client.isClientStateGoToWaitingArea(false);
    client.isClientStateSearchServicePoint(true);
    client.AddClientRequestServicePoint(Platform::Time().timeSinceStart());
}

ClientDistanceToServicePointMeasureSystem::ClientDistanceToServicePointMeasureSystem(
    GameContext& gameContext)
    : ClientArrivalCheck(gameContext, GameComponentsLookup::ClientStateGoToServicePoint) {}

void ClientDistanceToServicePointMeasureSystem::Arrive(GameEntity& client) {
    client.isClientStateGoToServicePoint(false);
    client.isClientStateServicePointReached(true);
}

ClientDistanceToLeavingPointMeasureSystem::ClientDistanceToLeavingPointMeasureSystem(
    GameContext& gameContext)
    : ClientArrivalCheck(gameContext, GameComponentsLookup::ClientStateLeaving) {}

void ClientDistanceToLeavingPointMeasureSystem::Arrive(GameEntity& client) {
    // The client must not be touched after this; the loop in Execute does nothing more with it
    // once Arrive returns.
    client.Destroy();
}

}  // namespace Game
