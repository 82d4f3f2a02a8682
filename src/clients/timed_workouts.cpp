/*
 * Runs the treadmill, cycle and barbell workouts as a start step and a process step that share
 * their state through the client's components. When the workout flag goes up, the start system of
 * the matching kind looks up the claimed point, plays the exercise and stores the spot and the
 * deadline on the client. The process system then writes the stored pose each time it runs and,
 * once time is up, swaps the workout flag for the leaving one. The systems in
 * visit_end_systems.cpp react to those two changes.
 */
#include "clients/timed_workouts.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/platform/services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"

namespace Game {
namespace {

// Null when the client has no animator. The callers then skip the clip, but the workout is still
// timed and still ends.
ClientAnimations* AnimationsOf(GameEntity& client) {
    return client.hasClientAnimator() ? client.clientAnimator().value.get() : nullptr;
}

}  // namespace

ProcessSpot FirstProcessSpot(GameContext& gameContext, const GameEntity& client) {
    GameEntity* point = GetEntityWithHashCode(gameContext, client.servicePointHash().value);
    const engine::SceneObject* spot = nullptr;
    // A hash that finds no point, an empty list and an empty first entry all leave spot null and
    // meet in the one throw below.
    if (point != nullptr && point->hasServicePointClientProcessPoints() &&
        !point->servicePointClientProcessPoints().value.empty())
        spot = point->servicePointClientProcessPoints().value.front().get();
    if (spot == nullptr)
        throw std::logic_error(fmt::format("the point {} of {} has no process spot",
                                           client.servicePointHash().value,
                                           client.gameObjectName().value));
    return ProcessSpot{spot->transform().position(), spot->transform().rotation()};
}

ClientStartTimedWorkoutReactSystem::ClientStartTimedWorkoutReactSystem(GameContext& gameContext,
                                                                       int lengthComponent)
    : ReactiveSystem(gameContext, GameMatcher::ClientStateWorkout().Added()),
      _gameContext(gameContext),
      _lengthComponent(lengthComponent) {}

bool ClientStartTimedWorkoutReactSystem::Filter(const GameEntity& client) const {
    // The start systems all react to the same workout flag; the length component is what tells
    // treadmill clients from cycle clients. The hash is demanded because FirstProcessSpot reads it
    // without a test.
    return client.isClient() && client.HasComponent(_lengthComponent) &&
           client.hasServicePointHash();
}

void ClientStartTimedWorkoutReactSystem::Execute(ecs::Entities<GameEntity> clients) {
    const float now = Platform::Time().timeSinceStart();
    for (GameEntity& client : clients) {
        // Looked up before anything is changed, so a throw leaves this client without a new
        // exercise or deadline.
        const ProcessSpot spot = FirstProcessSpot(_gameContext, client);
        PlayExercise(client);
        client.ReplaceClientServicePointPosition(spot.position);
        client.ReplaceClientServicePointRotation(spot.rotation);
        // Anything but the treadmill's component is read as the cycle's, so a third kind built on
        // this class would need its own case here.
        const float length = _lengthComponent == GameComponentsLookup::ClientTreadmillWorkoutTime
                                 ? client.clientTreadmillWorkoutTime().value
                                 : client.clientCycleWorkoutTime().value;
        // A moment on the clock: starting at 100 s with a length of 20 s gives 120.
        client.ReplaceDelay(now + length);
        // The process system's group asks for this marker as well as the Delay, so holding the
        // client begins only when both are set.
        client.isClientWorkoutProcess(true);
    }
}

ClientStartTreadmillWorkoutReactSystem::ClientStartTreadmillWorkoutReactSystem(
    GameContext& gameContext)
    : ClientStartTimedWorkoutReactSystem(gameContext,
                                         GameComponentsLookup::ClientTreadmillWorkoutTime) {}

void ClientStartTreadmillWorkoutReactSystem::PlayExercise(GameEntity& client) {
    if (ClientAnimations* animations = AnimationsOf(client))
        animations->TreadmillWorkoutAnimation();
}

ClientStartCycleWorkoutReactSystem::ClientStartCycleWorkoutReactSystem(GameContext& gameContext)
    : ClientStartTimedWorkoutReactSystem(gameContext,
                                         GameComponentsLookup::ClientCycleWorkoutTime) {}

void ClientStartCycleWorkoutReactSystem::PlayExercise(GameEntity& client) {
    if (ClientAnimations* animations = AnimationsOf(client)) animations->CycleWorkoutAnimation();
}

ClientStartBarbellWorkoutReactSystem::ClientStartBarbellWorkoutReactSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::ClientStateWorkout().Added()),
      _gameContext(gameContext),
      workoutCount(float(gameConfig.ClientBarbellWorkoutCount())) {}

bool ClientStartBarbellWorkoutReactSystem::Filter(const GameEntity& client) const {
    return client.isClient() && client.isClientBarbellWorkout() && client.hasServicePointHash();
}

void ClientStartBarbellWorkoutReactSystem::Execute(ecs::Entities<GameEntity> clients) {
    const float now = Platform::Time().timeSinceStart();
    for (GameEntity& client : clients) {
        const ProcessSpot spot = FirstProcessSpot(_gameContext, client);
        // This box was picked for the client in ClientStateWaitForItemReactSystem; here only its
        // item type matters.
        const GameEntity* box =
            client.hasItemsBoxHash()
                ? GetEntityWithHashCode(_gameContext, client.itemsBoxHash().value)
                : nullptr;
        const bool withWeight =
            box != nullptr && box->hasItemType() && box->itemType().value == ItemType::Weight;
        ClientAnimations* animations = AnimationsOf(client);
        if (withWeight) {
            if (animations) animations->BarbellWorkoutSumoHighPull();
            client.ReplaceClientBarbellWorkoutWithWeight(true);
            // The deadline falls after whole repeats of the clip: 2.5 s with a count of 4 gives 10
            // s from now.
            client.ReplaceDelay(now + client.clientBarbellWorkoutWeightAnimationLenght().value *
                                          workoutCount);
        } else {
            // Dumbbells, and every other item: lifting what it was given, the client still
            // finishes and frees the point.
            if (animations) animations->BarbellWorkoutFrontRaises();
            client.ReplaceClientBarbellWorkoutWithDumbbells(true);
            client.ReplaceDelay(now + client.clientBarbellWorkoutDumbbellsAnimationLenght().value *
                                          workoutCount);
        }
        client.ReplaceClientServicePointPosition(spot.position);
        client.ReplaceClientServicePointRotation(spot.rotation);
        client.isClientWorkoutProcess(true);
    }
}

// The kind component keeps the three process systems apart, and the marker keeps a Delay set for
// some other purpose from being taken for a workout's deadline.
ClientTimedWorkoutProcessSystem::ClientTimedWorkoutProcessSystem(GameContext& gameContext,
                                                                 int kindComponent)
    : _clients(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Client, GameComponentsLookup::ServicePointHash,
           GameComponentsLookup::ClientStateWorkout, kindComponent,
           GameComponentsLookup::ClientWorkoutProcess, GameComponentsLookup::Delay}))) {}

void ClientTimedWorkoutProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _clients.Members()) {
        auto& client = static_cast<GameEntity&>(*entity);
        const float deadline = client.delay().value;
        // The pose is written again on each run, the one that meets the deadline included, so a
        // move made by something else in between does not last.
        if (client.hasClientServicePointPosition())
            client.ReplacePosition(client.clientServicePointPosition().value);
        if (client.hasClientServicePointRotation())
            client.ReplaceRotation(client.clientServicePointRotation().value);
        // Reaching the deadline exactly counts as done.
        if (now < deadline) continue;
        Finish(client);
        client.isClientWorkoutProcess(false);
        // Taking this flag off makes ClientStateWorkoutFinishReactSystem free the point; raising
        // the leaving flag brings on ClientLeavingRoomReactSystem, which creates the payment.
        client.isClientStateWorkout(false);
        client.isClientStateLeaving(true);
    }
}

ClientTreadmillWorkoutProcessSystem::ClientTreadmillWorkoutProcessSystem(GameContext& gameContext)
    : ClientTimedWorkoutProcessSystem(gameContext,
                                      GameComponentsLookup::ClientTreadmillWorkoutTime) {}

ClientCycleWorkoutProcessSystem::ClientCycleWorkoutProcessSystem(GameContext& gameContext)
    : ClientTimedWorkoutProcessSystem(gameContext, GameComponentsLookup::ClientCycleWorkoutTime) {}

ClientBarbellWorkoutProcessSystem::ClientBarbellWorkoutProcessSystem(GameContext& gameContext)
    : ClientTimedWorkoutProcessSystem(gameContext, GameComponentsLookup::ClientBarbellWorkout) {}

void ClientBarbellWorkoutProcessSystem::Finish(GameEntity& client) {
    // Both flags are read although the start step raises only one, so a barbell client has to
    // carry both components beforehand.
    if (client.clientBarbellWorkoutWithDumbbells().value)
        client.ReplaceClientBarbellWorkoutWithDumbbells(false);
    if (client.clientBarbellWorkoutWithWeight().value)
        client.ReplaceClientBarbellWorkoutWithWeight(false);
}

}  // namespace Game
