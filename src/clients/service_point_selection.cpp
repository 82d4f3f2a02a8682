/*
 * Sends a spawned client to a random spot in its room's waiting area, and later pairs searching
 * clients with ready service points. The first system reacts to a client's request; the second
 * goes through the open rooms at most once a second and makes no more than one match per room. A
 * match claims the point and writes onto the client where to walk, the point's hash and its type,
 * so that later steps of the visit can find the point again.
 */
#include "clients/service_point_selection.h"

#include <stdexcept>

#include "core/platform/services.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"

namespace Game {

ClientRequestWaitingAreaPointReactSystem::ClientRequestWaitingAreaPointReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ClientRequestWaitingAreaPoint().Added()),
      _areas(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::ClientWaitingArea, GameComponentsLookup::RoomIndex}))) {}

bool ClientRequestWaitingAreaPointReactSystem::Filter(const GameEntity& client) const {
    // Execute reads the room index and the wait without testing for them, so both are demanded
    // here.
    return client.hasRoomIndex() && client.isClientStateSpawned() &&
           client.hasClientWaitBeforeMeasureDistance();
}

void ClientRequestWaitingAreaPointReactSystem::Execute(ecs::Entities<GameEntity> clients) {
    _areas.GetEntities(_buffer);
    const float now = Platform::Time().timeSinceStart();
    for (GameEntity& client : clients) {
        for (ecs::Entity* entity : _buffer) {
            auto& area = static_cast<GameEntity&>(*entity);
            if (area.roomIndex().value != client.roomIndex().value) continue;
            // A room whose area has no box yet sends its clients to the area's centre.
            glm::vec3 low{0.0f}, high{0.0f};
            if (area.hasBounds()) {
                low = area.bounds().value.min();
                high = area.bounds().value.max();
            }
            const float x = Platform::RandomNumbers().Range(low.x, high.x);
            const float z = Platform::RandomNumbers().Range(low.z, high.z);
            client.ReplaceNavigationDestinationPosition(glm::vec3(x, 0.0f, z));
            // Stored as a moment on the clock, not as time left: at 40 s with a wait of 0.5 s it
            // becomes 40.5.
            client.ReplaceClientWaitBeforeMeasureDistanceDelay(
                now + client.clientWaitBeforeMeasureDistance().value);
            client.isClientStateGoToWaitingArea(true);
            // The first area of the client's room is enough. Without one the client gets no
            // destination and its state stays as it is.
            break;
        }
    }
}

// The groups do the checking for Execute: their members have the components that the code below
// reads without asking. Only the pay amount and the hash code of a point are optional and tested
// there.
SelectionServicePointsForClientsProcessSystem::SelectionServicePointsForClientsProcessSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : _wadOfMoneyValue(gameConfig.WadOfMoneyValue()),
      _rooms(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Room, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::RoomStateOpen}))),
      _clients(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Client, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::ClientStateSearchServicePoint,
                              GameComponentsLookup::ClientRequestServicePoint,
                              GameComponentsLookup::ClientWaitBeforeMeasureDistance}))),
      _points(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::ServicePoint, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::ServicePointStateReadyToUse,
                              GameComponentsLookup::ServicePointClientWaitingPoint,
                              GameComponentsLookup::ServicePointType,
                              GameComponentsLookup::ServicePointIdleTime})
              .NoneOf({GameComponentsLookup::ServicePointStateNotUsable}))),
      _freePileSlots(gameContext.GetGroup(
          GameMatcher::AllOf(
              {GameComponentsLookup::MoneyPilePoint, GameComponentsLookup::MoneyPilePointIndex,
               GameComponentsLookup::RoomIndex, GameComponentsLookup::ServicePointsGroupIndex,
               GameComponentsLookup::ServicePointIndex})
              .NoneOf({GameComponentsLookup::MoneyPilePointUsed}))) {
    // GetServicePoints divides by this value, so zero must not get through.
    if (_wadOfMoneyValue < 1) throw std::invalid_argument("wadOfMoneyValue must be at least 1");
}

void SelectionServicePointsForClientsProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    // The limit starts at 0, so the first call goes ahead. The next is timed from the run itself:
    // after one at 12.3 s nothing happens until 13.3 s, and seconds missed in a long frame are not
    // made up.
    if (_cooldown > now) return;
    _cooldown = now + 1.0f;

    for (ecs::Entity* entity : _rooms.Members()) {
        const int roomIndex = static_cast<GameEntity&>(*entity).roomIndex().value;
        GameEntity* client = GetClient(roomIndex);
        if (!client) continue;
        // Both helpers refill the same _buffer. The client found first outlives that, because the
        // pointer leads to the entity and not into the buffer.
        GameEntity* point = GetServicePoints(roomIndex, client->isVipClient());
        if (!point) continue;

        // Nothing is changed before this line, so a room lacking a client or a fitting point is
        // left as it was for a later run.
        point->ReplaceServicePointState(ServicePointState::Claimed);
        const engine::SceneObject* spot = point->servicePointClientWaitingPoint().value.get();
        if (spot) client->ReplaceNavigationDestinationPosition(spot->transform().position());
        client->ReplaceClientWaitBeforeMeasureDistanceDelay(
            now + client->clientWaitBeforeMeasureDistance().value);
        client->ReplaceServicePointHash(point->hasHashCode() ? point->hashCode().value : 0);
        client->ReplaceServicePointType(point->servicePointType().value);
        // Dropping this flag takes the client out of _clients, so the next run cannot match it a
        // second time.
        client->isClientStateSearchServicePoint(false);
        client->isClientStateGoToServicePoint(true);
    }
}

// The room's searching client that asked first; of equal times the one met first.
GameEntity* SelectionServicePointsForClientsProcessSystem::GetClient(int roomIndex) {
    _clients.GetEntities(_buffer);
    GameEntity* best = nullptr;
    for (ecs::Entity* entity : _buffer) {
        auto& client = static_cast<GameEntity&>(*entity);
        if (client.roomIndex().value != roomIndex) continue;
        const float time = client.clientRequestServicePoint().time;
        if (!best || best->clientRequestServicePoint().time > time) best = &client;
    }
    return best;
}

// The room's ready point that became ready last; of equal times the one met first. A VIP takes
// a point only while the whole world has free pile slots for a double payment there.
GameEntity* SelectionServicePointsForClientsProcessSystem::GetServicePoints(int roomIndex,
                                                                            bool vip) {
    _points.GetEntities(_buffer);
    GameEntity* best = nullptr;
    // Below zero, so that a point whose idle time is 0 can still be chosen.
    float bestIdleTime = -1.0f;
    for (ecs::Entity* entity : _buffer) {
        auto& point = static_cast<GameEntity&>(*entity);
        if (point.roomIndex().value != roomIndex) continue;
        if (vip) {
            const int pay = point.hasClientPayAmount() ? point.clientPayAmount().value : 0;
            // Whole wads, rounded down: a pay of 25 with wads of 20 gives 50 / 20 = 2 slots. A
            // point with no pay amount needs 0 and passes even when no slot is free.
            const int needed = pay * 2 / _wadOfMoneyValue;
            if (int(_freePileSlots.count()) < needed) continue;
        }
        const float idleTime = point.servicePointIdleTime().value;
        if (idleTime > bestIdleTime) {
            best = &point;
            bestIdleTime = idleTime;
        }
    }
    return best;
}

}  // namespace Game
