/*
 * Decides when a room gets another client and reports how fast the present ones walk. A spawn zone
 * whose timer has run out compares the clients in its room with the room's usable points, and if
 * there is space it creates a request entity with a position, a room and perhaps the VIP flag.
 * RequestNewClientReactSystem turns that request into a client. The second system reads each
 * client's walker and writes its velocity and relative speed back to the entity.
 */
#include "clients/client_spawner.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "core/platform/services.h"
#include "engine/time/clock.h"
#include "engine/time/random.h"

namespace Game {

ClientsSpawnZoneExecuteSystem::ClientsSpawnZoneExecuteSystem(GameContext& gameContext,
                                                             const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _overflow(gameConfig.ClientOverflow()),
      _vipEvery(gameConfig.ClientsAmountToSpawnVipClients()),
      _zones(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::ClientSpawnZone, GameComponentsLookup::Delay,
                              GameComponentsLookup::Bounds}))),
      _points(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::ServicePoint, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::ServicePointState}))),
      _clients(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Client, GameComponentsLookup::RoomIndex}))) {
    // The count of spawned clients is taken modulo this number, so 0 would divide by zero.
    if (_vipEvery < 1)
        throw std::invalid_argument("clientsAmountToSpawnVipClients must be at least 1");
    // A negative allowance would put the limit below the number of usable points.
    if (_overflow < 0) throw std::invalid_argument("clientOverflow must not be negative");
}

void ClientsSpawnZoneExecuteSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _zones.Members()) {
        auto& zone = static_cast<GameEntity&>(*entity);
        // The delay holds a point in time on the clock since start, not a remaining duration: at
        // 10 s with an interval of 3 it becomes 13, and the zone is skipped until then.
        if (zone.delay().value > now) continue;
        // The timer re-arms whether or not the room has room: a full room is looked at again
        // one interval later.
        const float interval =
            zone.hasClientSpawnZoneDelay() ? zone.clientSpawnZoneDelay().value : 0.0f;
        // Without an interval component the delay becomes the current time, so the zone is due
        // again on the next pass.
        zone.ReplaceDelay(now + interval);
        if (!zone.hasRoomIndex()) continue;
        const int room = zone.roomIndex().value;
        const int usable = UsablePoints(room);
        // The allowance counts only once a point is usable: with an allowance of 2, three usable
        // points allow 5 clients, but none allow 0, so a room with nothing to use stays empty.
        const int limit = usable >= 1 ? usable + _overflow : 0;
        if (PresentClients(room) >= limit) continue;

        const Box& box = zone.bounds().value;
        // Only x and z are drawn from the box; its height is ignored and the request is placed at
        // y = 0.
        const float x = Platform::RandomNumbers().Range(box.min().x, box.max().x);
        const float z = Platform::RandomNumbers().Range(box.min().z, box.max().z);
        // The count includes the client about to be requested, so with a VIP every 5 the fifth and
        // tenth are VIPs. It is stored only when a request is filed, so a full room doesn't use up
        // a VIP's turn.
        const int count = zone.hasClientSpawnZoneTotalSpawnedClient()
                              ? zone.clientSpawnZoneTotalSpawnedClient().value + 1
                              : 1;
        GameEntity& request = _gameContext.CreateEntity();
        request.AddPosition(glm::vec3(x, 0.0f, z));
        request.AddRoomIndex(room);
        request.isRequestNewClient(true);
        if (count % _vipEvery == 0) request.isVipClient(true);
        zone.ReplaceClientSpawnZoneTotalSpawnedClient(count);
    }
}

// Points from ready to use on count, whoever holds them; hidden, on sale or bought do not.
int ClientsSpawnZoneExecuteSystem::UsablePoints(int roomIndex) {
    // PresentClients fills the same buffer, so the list is good only until the next count.
    _points.GetEntities(_buffer);
    int usable = 0;
    for (ecs::Entity* entity : _buffer) {
        auto& point = static_cast<GameEntity&>(*entity);
        // The comparison relies on the order of ServicePointState: a state declared after
        // ReadyToUse counts as usable.
        if (point.roomIndex().value == roomIndex &&
            int(point.servicePointState().value) >= int(ServicePointState::ReadyToUse))
            ++usable;
    }
    return usable;
}

int ClientsSpawnZoneExecuteSystem::PresentClients(int roomIndex) {
    _clients.GetEntities(_buffer);
    int present = 0;
    for (ecs::Entity* entity : _buffer) {
        auto& client = static_cast<GameEntity&>(*entity);
        // A leaving client gives up its place at once, so its successor can be requested while it
        // is still walking out.
        if (client.roomIndex().value == roomIndex && !client.isClientStateLeaving()) ++present;
    }
    return present;
}

ClientVelocityObserverSystem::ClientVelocityObserverSystem(GameContext& gameContext)
    : _clients(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Client, GameComponentsLookup::NavigationAgent}))) {}

void ClientVelocityObserverSystem::Execute() {
    for (ecs::Entity* entity : _clients.Members()) {
        auto& client = static_cast<GameEntity&>(*entity);
        const WalkerHandle& walker = client.navigationAgent().value;
        // With no walker the client keeps the speed and velocity it had.
        if (!walker) continue;
        const glm::vec3 velocity = walker->velocity();
        // The client's own top speed goes before the walker's. The ratio below is of squares, so
        // walking at 1 with a top speed of 2 gives 0.25, not 0.5.
        const float top =
            client.hasMaxMoveSpeed() ? client.maxMoveSpeed().value : walker->maxSpeed();
        // A top speed of 0 would divide by zero; such a client counts as standing.
        const float relative = top > 0.0f ? glm::dot(velocity, velocity) / (top * top) : 0.0f;
        // Told only when it changes: the animator holds the last value told.
        if (!client.hasRelativeSpeed() || !(client.relativeSpeed().value == relative))
            client.ReplaceRelativeSpeed(relative);
        client.ReplaceVelocity(velocity);
    }
}

}  // namespace Game
