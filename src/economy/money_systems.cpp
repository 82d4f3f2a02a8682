#include "economy/money_systems.h"

#include "economy/economy_checks.h"
#include "economy/money_collection.h"
#include "economy/money_pile_rules.h"
#include "economy/money_spawning.h"
#include "economy/money_spending.h"

namespace Game {

MoneySystems::MoneySystems(GameContext& gameContext, const GameConfig& gameConfig) {
    Add<AddWadOfMoneySpawnerReactSystem>(gameContext, gameConfig);
    Add<WadOfMoneySpawnerSystem>(gameContext, gameConfig);
    Add<WadOfMoneyMoveToPilePointProcessSystem>(gameContext);
    // When money is carried in the hands, its own group takes the player's collection and the
    // spending wads over, after the world.
    if (!gameConfig.UseFakeMoneyCollectSystem()) {
        Add<WadOfMoneyFromUiToPointSystem>(gameContext, gameConfig);
        Add<WadOfMoneyMoveToPointProcessSystem>(gameContext);
        Add<WadOfMoneyCollectByPlayerSystem>(gameContext, gameConfig);
        Add<WadOfMoneyMoveToUiProcessSystem>(gameContext);
    }
    Add<WadOfMoneyCollectByAssistantSystem>(gameContext, gameConfig);
    Add<WadOfMoneyMoveToAssistantProcessSystem>(gameContext, gameConfig);
    Add<ServicePointMoneyPoolOverloadedReactSystem>(gameContext, gameConfig);
    Add<DbgMoneyPilePointUsedReactSystem>(gameContext);
    Add<MoneyLayoutWarningSystem>(gameContext, gameConfig);
}

}  // namespace Game
