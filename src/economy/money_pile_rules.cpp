/*
 * Closes a service point when its free pile slots cannot hold one more payment, and opens it again
 * when they can. A change of a slot's used flag wakes the system; the slot's three indices form a
 * key that finds the point and its slots in two sorted lists by binary search. The lists are
 * remade only at the first lookup after a group change cleared `_filed`, while the used flags are
 * read afresh each time. A second system copies the flag into a debug component.
 */
#include "economy/money_pile_rules.h"

#include <algorithm>
#include <cstdint>

namespace Game {
namespace {

template <class Member>
std::array<int, 3> ServicePointOf(const Member& entity) {
    return {entity.roomIndex().value, entity.servicePointsGroupIndex().value,
            entity.servicePointIndex().value};
}

// Files `group`'s members by service point, keeping the group's order within one point.
template <class Filed>
void FileByServicePoint(const ecs::Group& group, std::vector<ecs::Entity*>& buffer,
                        std::vector<Filed>& filed) {
    group.GetEntities(buffer);
    filed.clear();
    for (uint32_t order = 0; order < buffer.size(); ++order) {
        auto& member = static_cast<GameEntity&>(*buffer[order]);
        filed.push_back({ServicePointOf(member), order, &member});
    }
    // std::sort may swap equal elements, so the group order breaks ties; Execute relies on it when
    // it takes the first point of a key.
    std::sort(filed.begin(), filed.end(), [](const Filed& a, const Filed& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
}

template <class Filed>
auto FiledAt(std::vector<Filed>& filed, const std::array<int, 3>& key) {
    // Only the key of the probe is compared, so its order of 0 and null entity are never looked
    // at. With no match both ends of the range are equal.
    return std::equal_range(filed.begin(), filed.end(), Filed{key, 0, nullptr},
                            [](const Filed& a, const Filed& b) { return a.key < b.key; });
}

}  // namespace

ServicePointMoneyPoolOverloadedReactSystem::ServicePointMoneyPoolOverloadedReactSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::MoneyPilePointUsed().AddedOrRemoved()),
      _wadOfMoneyValue(gameConfig.WadOfMoneyValue()),
      _piles(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::MoneyPilePoint, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::ServicePointsGroupIndex,
                              GameComponentsLookup::ServicePointIndex}))),
      _servicePoints(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::ServicePoint, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::ServicePointsGroupIndex,
                              GameComponentsLookup::ServicePointIndex}))) {
    _piles.AddObserver(this);
    _servicePoints.AddObserver(this);
}

ServicePointMoneyPoolOverloadedReactSystem::~ServicePointMoneyPoolOverloadedReactSystem() {
    // The groups were given a pointer to this object, so it has to be withdrawn before the object
    // goes.
    _servicePoints.RemoveObserver(this);
    _piles.RemoveObserver(this);
}

void ServicePointMoneyPoolOverloadedReactSystem::File() {
    FileByServicePoint(_piles, _buffer, _filedPiles);
    FileByServicePoint(_servicePoints, _buffer, _filedPoints);
    _filed = true;
}

void ServicePointMoneyPoolOverloadedReactSystem::Execute(ecs::Entities<GameEntity> changed) {
    for (GameEntity& pile : changed) {
        // ServicePointOf reads all three indices, so a slot lacking one is passed over first.
        if (!pile.hasRoomIndex() || !pile.hasServicePointsGroupIndex() ||
            !pile.hasServicePointIndex())
            continue;
        if (!_filed) File();
        const Key key = ServicePointOf(pile);
        const auto points = FiledAt(_filedPoints, key);
        if (points.first == points.second) continue;
        GameEntity* point = points.first->entity;
        if (!point->hasClientPayAmount()) continue;

        // The wads of one ordinary payment; a VIP's double payment is checked by the client
        // selection over the whole gym.
        const int needed = point->clientPayAmount().value / _wadOfMoneyValue;
        int total = 0;
        int used = 0;
        const auto piles = FiledAt(_filedPiles, key);
        for (auto it = piles.first; it != piles.second; ++it) {
            ++total;
            if (it->entity->isMoneyPilePointUsed()) ++used;
        }
        // With 12 slots, 9 of them used, and a payment of 40 in wads of 10, 3 free slots are fewer
        // than the 4 needed and the point closes. Freeing one more makes 4, which is enough.
        if (total - used < needed) {
            point->isServicePointStateNotUsable(true);
        } else if (point->isServicePointStateNotUsable()) {
            // Reached only by a point that was closed, so the removed flag marks a real reopening
            // and not every freed slot.
            point->isServicePointStateNotUsable(false);
            point->isServicePointStateNotUsableRemoved(true);
        }
    }
}

DbgMoneyPilePointUsedReactSystem::DbgMoneyPilePointUsedReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::MoneyPilePointUsed().AddedOrRemoved()) {}

void DbgMoneyPilePointUsedReactSystem::Execute(ecs::Entities<GameEntity> piles) {
    for (GameEntity& pile : piles) pile.ReplaceDbgMoneyPilePointUsed(pile.isMoneyPilePointUsed());
}

}  // namespace Game
