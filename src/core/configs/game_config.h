/*
 * Holds the gameplay tuning values as private members with read-only accessors. An object starts
 * with the defaults below, is overwritten through Describe while its catalog loads, and offers no
 * setter afterwards. Systems usually reach it through ConfigsCatalogsManager::GetConfig, which
 * looks it up by its exact class. A new value needs a member, an accessor and a line in Describe;
 * without the last, the asset cannot change it.
 */
#pragma once
// The game's tuning values. The constructor gives most of them a default; the authored asset
// replaces every value it stores. Systems copy what they need when the system tree is built.

#include <string>

#include "core/configs/config.h"
#include "engine/assets/curve.h"

class GameConfig final : public Core::Configs::Config {
public:
    // Used in three places that must agree: the registration, typeName() and the message GetConfig
    // throws when no selected catalog holds this class.
    static constexpr const char* kTypeName = "GameConfig";
    // A plain constant, not an authored value: Describe does not bind it, so no asset can change
    // it.
    static constexpr const char* PlayerDataKey = "playerData";

    std::string typeName() const override { return kTypeName; }
    void Describe(engine::Fields& fields) override;

    int PlayerInitialCapital() const { return playerInitialCapital; }
    float PlayerMaxSpeed() const { return playerMaxSpeed; }
    float PlayerTurnSpeed() const { return playerTurnSpeed; }
    int PlayerMaxItems() const { return playerMaxItems; }
    float PlayerGiveItemRadius() const { return playerGiveItemRadius; }
    float PlayerMagnetRadius() const { return playerMagnetRadius; }
    float PlayerShowMoneyUITime() const { return playerShowMoneyUITime; }
    // Returned by reference, as are the other curves, texts and templates, so the reference lives
    // only as long as this config. The loaded catalog shares ownership of it; a caller that must
    // outlast ConfigsCatalogsManager::Reset should hold the shared pointer or a copy.
    const engine::Curve& PlayerAcceleration() const { return playerAcceleration; }
    float DelayOnSaleActivationServicePoint() const { return delayOnSaleActivationServicePoint; }
    float DelayPurchaseServicePoint() const { return delayPurchaseServicePoint; }
    float PlayerChargeSpeed() const { return playerChargeSpeed; }
    float PlayerDelayDropItem() const { return playerDelayDropItem; }
    int WadOfMoneyValue() const { return wadOfMoneyValue; }
    float DelaySpawnMoney() const { return delaySpawnMoney; }
    float SpendMoneyTime() const { return spendMoneyTime; }
    float PlayerSaveDataDelay() const { return playerSaveDataDelay; }
    float DelayPickUp() const { return delayPickUp; }
    float DelaySpawnUIMoney() const { return delaySpawnUIMoney; }
    float MoneyMoveSpeed() const { return moneyMoveSpeed; }
    float MoneyMoveSpeedToUI() const { return moneyMoveSpeedToUI; }
    float MoneyMoveSpeedFromUI() const { return moneyMoveSpeedFromUI; }
    float MoneyRotationTime() const { return moneyRotationTime; }
    // At least 1 in a loaded config, which lets callers divide by it or take a remainder.
    int ClientsAmountToSpawnVipClients() const { return clientsAmountToSpawnVipClients; }
    float ClientWaitBeforeMeasureDistance() const { return clientWaitBeforeMeasureDistance; }
    float ClientTreadmillWorkoutTime() const { return clientTreadmillWorkoutTime; }
    float ClientCycleWorkoutTime() const { return clientCycleWorkoutTime; }
    int ClientSwimmingPoolWorkoutCount() const { return clientSwimmingPoolWorkoutCount; }
    int ClientBarbellWorkoutCount() const { return clientBarbellWorkoutCount; }
    int ClientGolfWorkoutCount() const { return clientGolfWorkoutCount; }
    int ClientOverflow() const { return clientOverflow; }
    float AssistantDelaySearchClient() const { return assistantDelaySearchClient; }
    float AssistantDestinationToClient() const { return assistantDestinationToClient; }
    float AssistantGiveItemToClientRadius() const { return assistantGiveItemToClientRadius; }
    float ItemMoveSpeed() const { return itemMoveSpeed; }
    float ItemStackFloatingSpeed() const { return itemStackFloatingSpeed; }
    float CurveHandleWidthRatio() const { return curveHandleWidthRatio; }
    float CurveHandleHeightRatio() const { return curveHandleHeightRatio; }
    const engine::Curve& StackMoveCurve() const { return stackMoveCurve; }
    // Between 0.01 and 1 in a loaded config, so it is never zero.
    float StackMoveCurveRatio() const { return stackMoveCurveRatio; }
    const engine::TemplateRef& ClientPrefab() const { return clientPrefab; }
    const std::string& VipClientMaterial() const { return vipClientMaterial; }
    const std::string& ClientVIPImage() const { return clientVIPImage; }
    const engine::TemplateRef& AssistantPrefab() const { return assistantPrefab; }
    const engine::TemplateRef& WadOfMoneyPrefab() const { return wadOfMoneyPrefab; }
    const engine::TemplateRef& GolfBallView() const { return golfBallView; }
    bool UseFakeMoneyCollectSystem() const { return useFakeMoneyCollectSystem; }

private:
    // Every default that has a bound in Describe lies within it, so an asset that leaves a value
    // out still loads. Keep this true when changing a default or tightening a bound.
    int playerInitialCapital = 100;
    float playerMaxSpeed = 5.0f;
    float playerTurnSpeed = 25.0f;
    int playerMaxItems = 10;
    float playerGiveItemRadius = 2.0f;
    float playerMagnetRadius = 2.0f;
    float playerShowMoneyUITime = 2.0f;
    // No default shape is set here, so a useful curve has to come from the asset.
    engine::Curve playerAcceleration;
    float delayOnSaleActivationServicePoint = 2.0f;
    float delayPurchaseServicePoint = 1.0f;
    float playerChargeSpeed = 1.0f;
    float playerDelayDropItem = 0.25f;
    int wadOfMoneyValue = 5;
    // Sits exactly on its lower bound, which is allowed: zero means no delay.
    float delaySpawnMoney = 0.0f;
    float spendMoneyTime = 1.5f;
    // Twice the lowest value Describe accepts, 0.25.
    float playerSaveDataDelay = 0.5f;
    float delayPickUp = 0.1f;
    float delaySpawnUIMoney = 0.1f;
    // The four money movement values are the numbers without bounds, so their defaults are the
    // only guide to a sensible size.
    float moneyMoveSpeed = 0.3f;
    float moneyMoveSpeedToUI = 0.5f;
    float moneyMoveSpeedFromUI = 0.6f;
    float moneyRotationTime = 0.5f;
    // With 15, one client in every fifteen is a VIP.
    int clientsAmountToSpawnVipClients = 15;
    float clientWaitBeforeMeasureDistance = 2.0f;
    // The two workout times are floats and the three workout counts below are integers, yet all
    // five share a lower bound of 1.
    float clientTreadmillWorkoutTime = 4.0f;
    float clientCycleWorkoutTime = 4.0f;
    int clientSwimmingPoolWorkoutCount = 2;
    int clientBarbellWorkoutCount = 3;
    int clientGolfWorkoutCount = 2;
    int clientOverflow = 2;
    float assistantDelaySearchClient = 2.0f;
    float assistantDestinationToClient = 1.0f;
    float assistantGiveItemToClientRadius = 1.0f;
    float itemMoveSpeed = 0.75f;
    float itemStackFloatingSpeed = 5.0f;
    float curveHandleWidthRatio = 0.5f;
    float curveHandleHeightRatio = 1.5f;
    engine::Curve stackMoveCurve;
    // One eighth, inside the permitted 0.01 to 1.
    float stackMoveCurveRatio = 0.125f;
    // Template references and texts start without a chosen target; the asset has to name them.
    engine::TemplateRef clientPrefab;
    std::string vipClientMaterial;  // the name of the look a VIP client wears
    std::string clientVIPImage;     // the icon shown over a VIP client
    engine::TemplateRef assistantPrefab;
    engine::TemplateRef wadOfMoneyPrefab;
    engine::TemplateRef golfBallView;
    bool useFakeMoneyCollectSystem = false;
};
