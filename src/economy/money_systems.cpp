#include "economy/money_systems.h"

#include "economy/money_pile_rules.h"
#include "economy/money_spawning.h"

namespace Game {

MoneySystems::MoneySystems(GameContext& gameContext, const GameConfig& gameConfig) {
    Add<AddWadOfMoneySpawnerReactSystem>(gameContext, gameConfig);
    Add<WadOfMoneySpawnerSystem>(gameContext, gameConfig);
    Add<WadOfMoneyMoveToPilePointProcessSystem>(gameContext);
    // The collection by the player and the flights to and from the money counter come here;
    // the collect-into-hand mode leaves them out.
    Add<ServicePointMoneyPoolOverloadedReactSystem>(gameContext, gameConfig);
    Add<DbgMoneyPilePointUsedReactSystem>(gameContext);
}

}  // namespace Game
