/*
 * Drives the chain in which buying one thing puts the next on sale. Progress is held as states on
 * entities: a system reacts to a state, writes the next one, and that write can wake another
 * system. A bought point becomes ready to use and sends an expansion signal, on which bought
 * points are recounted to reveal the next group of the room or the next room. Opening a group or
 * buying a room brings further points into the same chain. Points put on sale also carry a
 * deadline, which a per-frame system removes once it has passed.
 */
#include "world/sale_chain.h"

#include "core/platform/services.h"
#include "engine/time/clock.h"

namespace Game {
namespace {

using Lookup = GameComponentsLookup;

GameEntity& At(ecs::Entity* entity) {
    return static_cast<GameEntity&>(*entity);
}

// Bought: past on sale, whatever a client is doing with it now.
bool IsBought(const GameEntity& point) {
    // Depends on the order of the enumerators: any state placed after OnSale counts as bought, so
    // a new one has to be inserted with that in mind.
    return point.servicePointState().value > ServicePointState::OnSale;
}

void RemoveBounds(GameEntity& entity) {
    // The check matters because a room's first point can get here twice: once when the room is
    // bought, and again when the point's own Purchased state is handled.
    if (entity.hasBounds()) entity.RemoveBounds();
}

}  // namespace

bool ServicePointPurchasedReactSystem::Filter(const GameEntity& point) const {
    return point.isServicePoint() && point.hasServicePointState() &&
           point.servicePointState().value == ServicePointState::Purchased;
}

void ServicePointPurchasedReactSystem::Execute(ecs::Entities<GameEntity> points) {
    for (GameEntity& point : points) {
        // Purchased is a passing state that ends here. The new state is written before the signal
        // is created, so the recounts it causes must find the point in a state that IsBought
        // accepts.
        point.ReplaceServicePointState(ServicePointState::ReadyToUse);
        RemoveBounds(point);
        // The signal names the room and the group but not the point, because its readers count the
        // bought points afresh instead of adding one to a stored total.
        GameEntity& signal = _gameContext.CreateEntity();
        signal.isExpansion(true);
        signal.AddRoomIndex(point.roomIndex().value);
        signal.AddServicePointsGroupIndex(point.servicePointsGroupIndex().value);
    }
}

ServicePointsGroupPurchasedReactSystem::ServicePointsGroupPurchasedReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ServicePointsGroupState().Added()),
      _points(gameContext.GetGroup(
          GameMatcher::AllOf({Lookup::ServicePoint, Lookup::RoomIndex,
                              Lookup::ServicePointsGroupIndex, Lookup::ServicePointState}))) {}

bool ServicePointsGroupPurchasedReactSystem::Filter(const GameEntity& group) const {
    // The trigger fires for any group state, so the value is tested here; a group going on sale
    // does not release its points.
    return group.hasServicePointsGroupState() &&
           group.servicePointsGroupState().value == ServicePointsGroupState::Open;
}

void ServicePointsGroupPurchasedReactSystem::Execute(ecs::Entities<GameEntity> groups) {
    for (GameEntity& group : groups) {
        const int room = group.roomIndex().value;
        const int index = group.servicePointsGroupIndex().value;
        for (ecs::Entity* entity : _points.Members()) {
            GameEntity& point = At(entity);
            if (point.roomIndex().value != room || point.servicePointsGroupIndex().value != index)
                continue;
            // Only hidden points move on. One that is already bought, such as the first point
            // granted with a room, must not fall back to being on sale.
            if (point.servicePointState().value != ServicePointState::Hide) continue;
            // Pools and golf points after the first come one by one, as each is bought.
            const ServicePointType type = point.hasServicePointType()
                                              ? point.servicePointType().value
                                              : ServicePointType::Treadmill;
            // Pool points are passed over at every index, golf points only above 0. In a golf
            // group, point 0 goes on sale here and point 1 waits until point 0 is bought.
            if (type == ServicePointType::SwimmingPool) continue;
            if (type == ServicePointType::Golf && point.servicePointIndex().value != 0) continue;
            point.ReplaceServicePointState(ServicePointState::OnSale);
        }
    }
}

RoomPurchasedReactSystem::RoomPurchasedReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::RoomState().Added()),
      _points(gameContext.GetGroup(
          GameMatcher::AllOf({Lookup::ServicePoint, Lookup::RoomIndex,
                              Lookup::ServicePointsGroupIndex, Lookup::ServicePointIndex}))),
      _groups(gameContext.GetGroup(GameMatcher::AllOf(
          {Lookup::ServicePointsGroup, Lookup::RoomIndex, Lookup::ServicePointsGroupIndex}))) {}

bool RoomPurchasedReactSystem::Filter(const GameEntity& room) const {
    return room.hasRoomState() && room.roomState().value == RoomState::Purchased;
}

void RoomPurchasedReactSystem::Execute(ecs::Entities<GameEntity> rooms) {
    for (GameEntity& room : rooms) {
        // Open follows Purchased at once, so code that must see the purchase itself has to react
        // to the Purchased state, as the room view does.
        room.ReplaceRoomState(RoomState::Open);
        RemoveBounds(room);
        const int index = room.roomIndex().value;
        // Room 0 stops here: buying it grants no point and opens no group. The other rooms go on
        // to receive point 0 of group 0 and have that group opened.
        if (index == 0) continue;
        for (ecs::Entity* entity : _points.Members()) {
            GameEntity& point = At(entity);
            if (point.roomIndex().value == index && point.servicePointsGroupIndex().value == 0 &&
                point.servicePointIndex().value == 0) {
                // Purchased is written instead of ReadyToUse so that the granted point takes the
                // same path as a paid one, including the expansion signal.
                point.ReplaceServicePointState(ServicePointState::Purchased);
                RemoveBounds(point);
                break;
            }
        }
        for (ecs::Entity* entity : _groups.Members()) {
            GameEntity& group = At(entity);
            if (group.roomIndex().value == index && group.servicePointsGroupIndex().value == 0) {
                // The group is opened in the same pass that grants its point 0. When the open
                // group is handled, that point is no longer hidden and is left alone, while its
                // hidden neighbours can go on sale.
                group.ReplaceServicePointsGroupState(ServicePointsGroupState::Open);
                RemoveBounds(group);
                break;
            }
        }
    }
}

ServicePointGOlfAndSwimmingPoolOnSaleReactSystem::ServicePointGOlfAndSwimmingPoolOnSaleReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ServicePointState().Added()),
      _points(gameContext.GetGroup(
          GameMatcher::AllOf({Lookup::ServicePoint, Lookup::ServicePointIndex, Lookup::RoomIndex,
                              Lookup::ServicePointsGroupIndex, Lookup::ServicePointState,
                              Lookup::ServicePointType}))) {}

bool ServicePointGOlfAndSwimmingPoolOnSaleReactSystem::Filter(const GameEntity& point) const {
    if (!point.isServicePoint() || !point.hasRoomIndex() || !point.hasServicePointsGroupIndex() ||
        !point.hasServicePointState() || !point.hasServicePointType())
        return false;
    const ServicePointState state = point.servicePointState().value;
    const ServicePointType type = point.servicePointType().value;
    // Both states are accepted because the change to ReadyToUse can come before this system looks
    // at the point; testing for Purchased alone could miss a purchase.
    return (state == ServicePointState::Purchased || state == ServicePointState::ReadyToUse) &&
           (type == ServicePointType::Golf || type == ServicePointType::SwimmingPool);
}

void ServicePointGOlfAndSwimmingPoolOnSaleReactSystem::Execute(ecs::Entities<GameEntity> points) {
    for (GameEntity& bought : points) {
        const int room = bought.roomIndex().value;
        const int group = bought.servicePointsGroupIndex().value;
        const ServicePointType type = bought.servicePointType().value;
        // Only the direct successor is released: buying point 1 offers point 2, and point 3 waits
        // for point 2. After the last point no index matches and nothing happens.
        const int next = bought.servicePointIndex().value + 1;
        for (ecs::Entity* entity : _points.Members()) {
            GameEntity& point = At(entity);
            if (point.roomIndex().value == room && point.servicePointsGroupIndex().value == group &&
                point.servicePointType().value == type && point.servicePointIndex().value == next &&
                point.servicePointState().value == ServicePointState::Hide) {
                // The successor had to be hidden to get here. If the same purchase is handled for
                // Purchased and again for ReadyToUse, the second pass therefore changes nothing.
                point.ReplaceServicePointState(ServicePointState::OnSale);
                break;
            }
        }
    }
}

ServicePointsGroupExpansionReactSystem::ServicePointsGroupExpansionReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::Expansion().Added()),
      _points(gameContext.GetGroup(
          GameMatcher::AllOf({Lookup::ServicePoint, Lookup::ServicePointState, Lookup::RoomIndex,
                              Lookup::ServicePointsGroupIndex}))),
      _groups(gameContext.GetGroup(GameMatcher::AllOf(
          {Lookup::ServicePointsGroup, Lookup::RoomIndex, Lookup::ServicePointsGroupIndex,
           Lookup::ServicePointsGroupState, Lookup::ServicePointsGroupUnlockNumber}))) {}

bool ServicePointsGroupExpansionReactSystem::Filter(const GameEntity& signal) const {
    return signal.hasRoomIndex() && signal.hasServicePointsGroupIndex();
}

void ServicePointsGroupExpansionReactSystem::Execute(ecs::Entities<GameEntity> signals) {
    for (GameEntity& signal : signals) {
        const int room = signal.roomIndex().value;
        const int group = signal.servicePointsGroupIndex().value;
        // Counted within one group only. With an unlock number of 3 on the next group, two bought
        // points leave it hidden and the third reveals it.
        int bought = 0;
        for (ecs::Entity* entity : _points.Members()) {
            const GameEntity& point = At(entity);
            if (point.roomIndex().value == room && point.servicePointsGroupIndex().value == group &&
                IsBought(point))
                ++bought;
        }
        for (ecs::Entity* entity : _groups.Members()) {
            GameEntity& next = At(entity);
            // Looks one group ahead in the same room, and only while that group is hidden, so
            // later signals cannot put an open group back on sale.
            if (next.roomIndex().value != room ||
                next.servicePointsGroupIndex().value != group + 1 ||
                next.servicePointsGroupState().value != ServicePointsGroupState::Hide)
                continue;
            if (bought < next.servicePointsGroupUnlockNumber().value) continue;
            // A group priced at 0 skips the sale and opens directly, which in turn releases its
            // points. A group with no price component is not taken as free and goes on sale.
            const bool free = next.hasPointCost() && next.pointCost().value == 0;
            next.ReplaceServicePointsGroupState(free ? ServicePointsGroupState::Open
                                                     : ServicePointsGroupState::OnSale);
        }
    }
}

RoomExpansionReactSystem::RoomExpansionReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::Expansion().Added()),
      _points(gameContext.GetGroup(GameMatcher::AllOf(
          {Lookup::ServicePoint, Lookup::RoomIndex, Lookup::ServicePointState}))),
      _rooms(gameContext.GetGroup(
          GameMatcher::AllOf({Lookup::Room, Lookup::RoomIndex, Lookup::RoomState}))) {}

void RoomExpansionReactSystem::Execute(ecs::Entities<GameEntity> signals) {
    for (GameEntity& signal : signals) {
        const int room = signal.roomIndex().value;
        // Unlike the group rule, this counts the bought points of the whole room, whichever group
        // they belong to.
        int bought = 0;
        for (ecs::Entity* entity : _points.Members()) {
            const GameEntity& point = At(entity);
            if (point.roomIndex().value == room && IsBought(point)) ++bought;
        }
        for (ecs::Entity* entity : _rooms.Members()) {
            GameEntity& next = At(entity);
            if (next.roomIndex().value != room + 1 || next.roomState().value != RoomState::Hide)
                continue;
            // Without an unlock number the need is 0, so any signal from the room before it is
            // enough. With a number of 2, one bought point leaves the room hidden and two put it
            // on sale.
            const int needed = next.hasRoomUnlockNumber() ? next.roomUnlockNumber().value : 0;
            if (bought >= needed) next.ReplaceRoomState(RoomState::OnSale);
        }
    }
}

bool ServicePointOnSaleReactSystem::Filter(const GameEntity& point) const {
    return point.isServicePoint() && point.hasServicePointState() &&
           point.servicePointState().value == ServicePointState::OnSale;
}

void ServicePointOnSaleReactSystem::Execute(ecs::Entities<GameEntity> points) {
    // The clock is read once, so points handled in the same pass share one deadline.
    const float now = Platform::Time().timeSinceStart();
    // What is stored is a moment, not a remaining time: at 10 seconds, a delay of 2 would store
    // 12. Going on sale again replaces the old deadline with a later one.
    for (GameEntity& point : points)
        point.ReplaceServicePointOnSaleDelayActivation(now + _delayOnSaleActivationServicePoint);
}

ServicePointOnSaleDelayActivationProcessSystem::ServicePointOnSaleDelayActivationProcessSystem(
    GameContext& gameContext)
    : _points(gameContext.GetGroup(
          GameMatcher::AllOf({Lookup::ServicePoint, Lookup::ServicePointOnSaleDelayActivation}))) {}

void ServicePointOnSaleDelayActivationProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _points.Members()) {
        GameEntity& point = At(entity);
        // A deadline equal to the current time counts as passed. Removing the component is the
        // only effect here, so the end of the delay shows as its absence from the point.
        if (point.servicePointOnSaleDelayActivation().value <= now)
            point.RemoveServicePointOnSaleDelayActivation();
    }
}

}  // namespace Game
