/*
 * Carries a client from waiting for its item to paying and walking out, one reaction per change of
 * state. Waiting picks a random box of the room and asks for its item; getting the item sets the
 * kind of workout from the point and starts it; the end of the workout makes the point ready
 * again. Leaving sends the client to its room's spawn zone and creates a payment, which is then
 * turned into a money spawner. The point's hash on the client ties these steps together until
 * leaving removes it.
 */
#include "clients/visit_end_systems.h"

#include <fmt/format.h>

#include "clients/workout_systems.h"
#include "core/debug/dbg.h"
#include "core/platform/services.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"

namespace Game {

ClientStateWorkoutFinishReactSystem::ClientStateWorkoutFinishReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ClientStateWorkout().Removed()),
      _points(gameContext.GetGroup(GameMatcher::AllOf({GameComponentsLookup::ServicePoint}))) {}

void ClientStateWorkoutFinishReactSystem::Execute(ecs::Entities<GameEntity> clients) {
    for (GameEntity& client : clients) {
        for (ecs::Entity* entity : _points.Members()) {
            auto& point = static_cast<GameEntity&>(*entity);
            // The hash must still be on the client here, so this system has to run before
            // ClientLeavingRoomReactSystem, which removes it.
            if (!point.hasHashCode() || point.hashCode().value != client.servicePointHash().value)
                continue;
            point.ReplaceServicePointState(ServicePointState::ReadyToUse);
            break;
        }
    }
}

ClientStateWaitForItemReactSystem::ClientStateWaitForItemReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ClientStateWaitForItem().Added()),
      _boxes(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::RoomIndex, GameComponentsLookup::ItemsBox,
                              GameComponentsLookup::ItemIcon}))) {}

void ClientStateWaitForItemReactSystem::Execute(ecs::Entities<GameEntity> clients) {
    const float now = Platform::Time().timeSinceStart();
    for (GameEntity& client : clients) {
        const int room = client.roomIndex().value;
        // Hash and icon are kept as a pair, so that the icon shown and the box remembered belong
        // together.
        std::vector<WorkoutSystems::Icon> icons;
        for (ecs::Entity* entity : _boxes.Members()) {
            auto& box = static_cast<GameEntity&>(*entity);
            if (box.roomIndex().value == room && box.hasHashCode())
                icons.emplace_back(box.hashCode().value, box.itemIcon().value);
        }
        if (!icons.empty()) {
            // Relies on the integer Range leaving out its upper bound: three icons must give 0, 1
            // or 2.
            const int k = Platform::RandomNumbers().Range(0, int(icons.size()));
            client.ReplaceClientRequestItemIcon(icons[size_t(k)].Sprite());
            // The barbell start step follows this hash to tell a weight from other items.
            client.ReplaceItemsBoxHash(icons[size_t(k)].Id());
        } else {
            Dbg::LogWarning(fmt::format("NO ICONS FOUND FROM BOXES AT ROOM {}", room),
                            Dbg::Colour(0xAE / 255.0f, 0x20 / 255.0f, 0x12 / 255.0f, 1.0f));
        }
        // The request is made even when the room has no icons; the warning above does not hold it
        // back.
        client.AddClientRequestItem(now);
    }
}

ClientGotItemObserverSystem::ClientGotItemObserverSystem(GameContext& gameContext,
                                                         const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::ClientGotItem().Added()),
      _gameContext(gameContext),
      _clientTreadmillWorkoutTime(gameConfig.ClientTreadmillWorkoutTime()),
      _clientCycleWorkoutTime(gameConfig.ClientCycleWorkoutTime()),
      _clientSwimmingPoolWorkoutCount(gameConfig.ClientSwimmingPoolWorkoutCount()) {}

// The flag itself is cleared at the end of the frame it was set in; what counts is that the
// client still waits at its point.
bool ClientGotItemObserverSystem::Filter(const GameEntity& client) const {
    // Execute clears the waiting state, so getting an item again during the workout does not
    // restart it.
    return client.isEnabled() && client.isClientStateWaitForItem() && client.hasServicePointHash();
}

void ClientGotItemObserverSystem::Execute(ecs::Entities<GameEntity> clients) {
    for (GameEntity& client : clients) {
        GameEntity* point = GetEntityWithHashCode(_gameContext, client.servicePointHash().value);
        // A point that no longer resolves has nowhere to work out: the client keeps waiting.
        if (point == nullptr) continue;
        // The start and process systems in timed_workouts.cpp select clients by these components,
        // so the kind is in place before the workout flag goes up.
        if (point->isTreadmillPoint())
            client.ReplaceClientTreadmillWorkoutTime(_clientTreadmillWorkoutTime);
        if (point->isCyclePoint()) client.ReplaceClientCycleWorkoutTime(_clientCycleWorkoutTime);
        if (point->isSwimmingPoolPoint())
            client.ReplaceClientSwimmingPoolWorkoutCount(_clientSwimmingPoolWorkoutCount);
        // Assigned either way, so a true left from an earlier workout is cleared at a point of
        // another kind.
        client.isClientBarbellWorkout(point->isBarbellPlacePoint());
        client.isClientGolfWorkout(point->isGolfPoint());
        client.ReplaceClientRequestItemIcon("");
        client.ReplaceAssistantId(0);
        client.isClientStateWaitForItem(false);
        client.isClientStateWorkout(true);
    }
}

ClientPayMoneyReactSystem::ClientPayMoneyReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ClientPayMoney().Added()),
      _gameContext(gameContext) {}

void ClientPayMoneyReactSystem::Execute(ecs::Entities<GameEntity> payments) {
    for (GameEntity& payment : payments) {
        GameEntity& spawner = _gameContext.CreateEntity();
        spawner.isWadOfMoneySpawner(true);
        spawner.AddServicePointHash(payment.servicePointHash().value);
        spawner.isWadOfMoneyVipPayment(payment.isWadOfMoneyVipPayment());
        // Destroyed last, since its hash and VIP mark are read above; the spawner carries both on.
        payment.Destroy();
    }
}

ClientLeavingRoomReactSystem::ClientLeavingRoomReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ClientStateLeaving().Added()),
      _gameContext(gameContext),
      _zones(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::ClientSpawnZone,
                              GameComponentsLookup::RoomIndex, GameComponentsLookup::Bounds}))) {}

bool ClientLeavingRoomReactSystem::Filter(const GameEntity& client) const {
    // The hash also stands for a visit not yet paid: Execute removes it, so raising the leaving
    // flag again creates no second payment, and a client that claimed no point is passed over.
    return client.hasRoomIndex() && client.hasServicePointHash() &&
           client.hasClientWaitBeforeMeasureDistance();
}

void ClientLeavingRoomReactSystem::Execute(ecs::Entities<GameEntity> clients) {
    const float now = Platform::Time().timeSinceStart();
    for (GameEntity& client : clients) {
        for (ecs::Entity* entity : _zones.Members()) {
            auto& zone = static_cast<GameEntity&>(*entity);
            if (zone.roomIndex().value != client.roomIndex().value) continue;
            const Box& box = zone.bounds().value;
            const float x = Platform::RandomNumbers().Range(box.min().x, box.max().x);
            const float z = Platform::RandomNumbers().Range(box.min().z, box.max().z);
            client.ReplaceNavigationDestinationPosition(glm::vec3(x, 0.0f, z));
            client.ReplaceClientWaitBeforeMeasureDistanceDelay(
                now + client.clientWaitBeforeMeasureDistance().value);
            // One zone is enough. If the room has none, the destination stays as it was, yet the
            // payment and the clean-up below still happen.
            break;
        }

        GameEntity& payment = _gameContext.CreateEntity();
        // Copied to an entity of its own, because the client loses its hash a few lines further
        // down.
        payment.AddServicePointHash(client.servicePointHash().value);
        payment.isClientPayMoney(true);
        payment.isWadOfMoneyVipPayment(client.isVipClient());

        client.isRemoveClientPersonalUI(true);
        // The deadline of a timed workout stays on the client until here; the process systems only
        // read it.
        if (client.hasDelay()) client.RemoveDelay();
        client.RemoveServicePointHash();
        if (client.hasClientServicePointPosition()) client.RemoveClientServicePointPosition();
        if (client.hasClientServicePointRotation()) client.RemoveClientServicePointRotation();
        if (client.hasServicePointType()) client.RemoveServicePointType();
        client.ReplaceItemsBoxHash(0);
    }
}

}  // namespace Game
