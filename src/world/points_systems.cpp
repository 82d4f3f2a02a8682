/*
 * Registers the rules of the point purchase flow in the order in which they are to see each
 * other's changes. The purchase systems share marks on the same targets, so moving a line can
 * delay an effect by a frame or let a rule act on a purchase that has already ended.
 */
#include "world/points_systems.h"

#include "world/point_purchase.h"
#include "world/room_state_systems.h"
#include "world/sale_chain.h"
#include "world/service_point_state_systems.h"
#include "world/service_points_group.h"

namespace Game {

PointsSystems::PointsSystems(GameContext& gameContext, const GameConfig& gameConfig) {
    // Before anything reads a restored price: a negative one counts as 0.
    Add<PointCostLoadedReactSystem>(gameContext);
    Add<RoomDataLoadFailedReactSystem>(gameContext);
    Add<ServicePointsGroupDataLoadFailedReactSystem>(gameContext);
    Add<ServicePointDataLoadFailedReactSystem>(gameContext);
    Add<ServicePointPurchasedReactSystem>(gameContext);
    Add<ServicePointsGroupPurchasedReactSystem>(gameContext);
    Add<RoomPurchasedReactSystem>(gameContext);
    Add<ServicePointGOlfAndSwimmingPoolOnSaleReactSystem>(gameContext);
    Add<ServicePointsGroupExpansionReactSystem>(gameContext);
    Add<RoomExpansionReactSystem>(gameContext);
    Add<DelayCounterBeforeStartPurchaseProcessSystem>(gameContext, gameConfig);
    // Directly after the start system, so a new purchase pays its first step in the frame it
    // starts.
    Add<PointPurchaseProcessSystem>(gameContext, gameConfig);
    Add<ServicePointOnSaleReactSystem>(gameContext, gameConfig);
    Add<ServicePointOnSaleDelayActivationProcessSystem>(gameContext);
    // After the payment, so that a purchase begun and ended in one frame raises no start signal.
    Add<TranslateToPlayerStartPurchasePointSystem>(gameContext);
    Add<TranslateToPlayerFinishPurchasePointSystem>(gameContext);
    Add<ServicePointStateSaveDataReactSystem>(gameContext);
    Add<ServicePointsGroupStateSaveDataReactSystem>(gameContext);
    Add<RoomStateSaveDataReactSystem>(gameContext);
    Add<RoomStateConvertSystem>(gameContext);
    Add<ServicePointStateConvertSystem>(gameContext);
}

}  // namespace Game
