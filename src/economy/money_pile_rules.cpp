#include "economy/money_pile_rules.h"

namespace Game {
namespace {

bool SameServicePoint(const GameEntity& a, const GameEntity& b) {
    return a.roomIndex().value == b.roomIndex().value &&
           a.servicePointsGroupIndex().value == b.servicePointsGroupIndex().value &&
           a.servicePointIndex().value == b.servicePointIndex().value;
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
                              GameComponentsLookup::ServicePointIndex}))) {}

void ServicePointMoneyPoolOverloadedReactSystem::Execute(ecs::Entities<GameEntity> changed) {
    for (GameEntity& pile : changed) {
        if (!pile.hasRoomIndex() || !pile.hasServicePointsGroupIndex() ||
            !pile.hasServicePointIndex())
            continue;
        GameEntity* point = nullptr;
        _servicePoints.GetEntities(_buffer);
        for (ecs::Entity* entity : _buffer) {
            auto& candidate = static_cast<GameEntity&>(*entity);
            if (SameServicePoint(candidate, pile)) {
                point = &candidate;
                break;
            }
        }
        if (point == nullptr || !point->hasClientPayAmount()) continue;

        // The wads of one ordinary payment; a VIP's double payment is checked by the client
        // selection over the whole gym.
        const int needed = point->clientPayAmount().value / _wadOfMoneyValue;
        int total = 0;
        int used = 0;
        _piles.GetEntities(_buffer);
        for (ecs::Entity* entity : _buffer) {
            auto& other = static_cast<GameEntity&>(*entity);
            if (!SameServicePoint(other, pile)) continue;
            ++total;
            if (other.isMoneyPilePointUsed()) ++used;
        }
        if (total - used < needed) {
            point->isServicePointStateNotUsable(true);
        } else if (point->isServicePointStateNotUsable()) {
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
