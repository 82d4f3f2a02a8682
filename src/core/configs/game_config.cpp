/*
 * Registers GameConfig with the config loader and ties each private tuning member to its authored
 * name and limits. LoadConfigs makes the object by its type name and reads the asset into it, and
 * Describe is the one place where names, members and bounds meet. The quoted names are the asset's
 * keys, so changing one cuts existing assets off from that member.
 */
#include "core/configs/game_config.h"

// Runs during static initialisation, before any catalog is loaded. The name must equal the "type"
// in the asset, or FindConfigType finds no maker for it.
REGISTER_CONFIG_TYPE(GameConfig, Core::Configs::Config, GameConfig::kTypeName);

// Each field with the bound within which authored data must stay. Bounds the loader enforces:
// start-up stops on a value outside them. A bound of "> 0" is the smallest positive float.
void GameConfig::Describe(engine::Fields& fields) {
    // Needed because Min(0) admits zero itself; this bound turns away zero and negative values
    // alike.
    constexpr double positive = 1.17549435e-38;  // the smallest positive normal float
    fields.Number("playerInitialCapital", playerInitialCapital).Min(0);
    fields.Number("playerMaxSpeed", playerMaxSpeed).Min(positive);
    fields.Number("playerTurnSpeed", playerTurnSpeed).Min(positive);
    fields.Number("playerMaxItems", playerMaxItems).Min(1);
    fields.Number("playerGiveItemRadius", playerGiveItemRadius).Min(positive);
    fields.Number("playerMagnetRadius", playerMagnetRadius).Min(positive);
    fields.Number("playerShowMoneyUITime", playerShowMoneyUITime).Min(positive);
    // Curves carry no bound here, so their shape is left entirely to the asset.
    fields.Curve("playerAcceleration", playerAcceleration);
    fields.Number("delayOnSaleActivationServicePoint", delayOnSaleActivationServicePoint).Min(0);
    fields.Number("delayPurchaseServicePoint", delayPurchaseServicePoint).Min(0);
    fields.Number("playerChargeSpeed", playerChargeSpeed).Min(0);
    fields.Number("playerDelayDropItem", playerDelayDropItem).Min(0);
    fields.Number("wadOfMoneyValue", wadOfMoneyValue).Min(1);
    fields.Number("delaySpawnMoney", delaySpawnMoney).Min(0);
    fields.Number("spendMoneyTime", spendMoneyTime).Min(0);
    // The default of 0.5 passes; an authored 0.1 would stop start-up.
    fields.Number("playerSaveDataDelay", playerSaveDataDelay).Min(0.25);
    fields.Number("delayPickUp", delayPickUp).Min(0);
    fields.Number("delaySpawnUIMoney", delaySpawnUIMoney).Min(0);
    // This and the next three members have no bound, so code that reads them cannot count on a
    // positive value.
    fields.Number("moneyMoveSpeed", moneyMoveSpeed);
    fields.Number("moneyMoveSpeedToUI", moneyMoveSpeedToUI);
    fields.Number("moneyMoveSpeedFromUI", moneyMoveSpeedFromUI);
    fields.Number("moneyRotationTime", moneyRotationTime);
    // A VIP comes every n-th client: an interval of 0 would divide by zero.
    fields.Number("clientsAmountToSpawnVipClients", clientsAmountToSpawnVipClients).Min(1);
    fields.Number("clientWaitBeforeMeasureDistance", clientWaitBeforeMeasureDistance).Min(positive);
    fields.Number("clientTreadmillWorkoutTime", clientTreadmillWorkoutTime).Min(1);
    fields.Number("clientCycleWorkoutTime", clientCycleWorkoutTime).Min(1);
    fields.Number("clientSwimmingPoolWorkoutCount", clientSwimmingPoolWorkoutCount).Min(1);
    fields.Number("clientBarbellWorkoutCount", clientBarbellWorkoutCount).Min(1);
    fields.Number("clientGolfWorkoutCount", clientGolfWorkoutCount).Min(1);
    fields.Number("clientOverflow", clientOverflow).Min(0);
    fields.Number("assistantDelaySearchClient", assistantDelaySearchClient).Min(0);
    fields.Number("assistantDestinationToClient", assistantDestinationToClient).Min(0);
    fields.Number("assistantGiveItemToClientRadius", assistantGiveItemToClientRadius).Min(0);
    fields.Number("itemMoveSpeed", itemMoveSpeed).Min(positive);
    fields.Number("itemStackFloatingSpeed", itemStackFloatingSpeed).Min(positive);
    // Limited on both sides, unlike the height ratio below, which may exceed 1 and does so by
    // default.
    fields.Number("curveHandleWidthRatio", curveHandleWidthRatio).Min(0).Max(1);
    fields.Number("curveHandleHeightRatio", curveHandleHeightRatio).Min(positive);
    fields.Curve("stackMoveCurve", stackMoveCurve);
    fields.Number("stackMoveCurveRatio", stackMoveCurveRatio).Min(0.01).Max(1);
    // Templates and texts are bound by name only; no range or presence check is asked for here.
    fields.Template("clientPrefab", clientPrefab);
    fields.Text("vipClientMaterial", vipClientMaterial);
    fields.Text("clientVIPImage", clientVIPImage);
    fields.Template("assistantPrefab", assistantPrefab);
    fields.Template("wadOfMoneyPrefab", wadOfMoneyPrefab);
    fields.Template("golfBallView", golfBallView);
    fields.Bool("useFakeMoneyCollectSystem", useFakeMoneyCollectSystem);
}
