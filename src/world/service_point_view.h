#pragma once
// A workout place of a room as it is authored, and how it shows its entity: hidden, on sale,
// bought and ready, not usable while its money pile is full, lit while the player stands on
// it and pulsing while the player pays for it. One subclass per kind of workout gives the kind.

#include <string>
#include <vector>

#include "core/views/entity_view.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"
#include "world/box.h"
#include "world/detection_views.h"
#include "world/scene_ports.h"

namespace Game {

class MoneyPilePoint;

// The switch shown beside a point while it is not usable.
class PowerSwitch final : public Core::Extension::GameEntityView, public IXAxisRotationListener {
public:
    // Binds, then finds the animator on its own object; throws when there is none.
    void Init(ecs::Entity& entity) override;
    void SetTriggerShow();
    void SetTriggerHide();
    void OnXAxisRotation(GameEntity& entity, const glm::quat& value) override;

private:
    IAnimator* _animator = nullptr;
};

class ServicePoint : public Core::Extension::GameEntityView,
                     public IPointCostListener,
                     public IPlayerEnterDetectionAreaListener,
                     public IPlayerExitDetectionAreaListener,
                     public IStartPurchaseProcessListener,
                     public IFinishPurchaseProcessListener,
                     public IServicePointStartWorkoutProcessListener,
                     public IServicePointFinishWorkoutProcessListener,
                     public IServicePointStateHideListener,
                     public IServicePointStateOnSaleListener,
                     public IServicePointStatePurchasedListener,
                     public IServicePointStateReadyToUseListener,
                     public IServicePointStateClaimedListener,
                     public IServicePointStateOccupiedListener,
                     public IServicePointStateNotUsableListener,
                     public IServicePointStateNotUsableRemovedListener {
public:
    void Describe(engine::Fields& fields) override;

    // Binds the point, its power switch and its exclamation mark to entities of their own and
    // readies its purchase area. A subclass calls it first, then sets its kind flag.
    void Init(ecs::Entity& entity) override;
    virtual ServicePointType Type() const = 0;

    void SetDataKeyIndexes(int worldIndex, int roomIndex, int servicePointsGroupIndex,
                           int servicePointIndex);
    std::string GetDataKey() const;
    Box Bound() const { return detectionArea->Bounds(); }

    void OnPointCost(GameEntity& entity, int value) override;
    void OnPlayerEnterDetectionArea(GameEntity& entity) override;
    void OnPlayerExitDetectionArea(GameEntity& entity) override;
    void OnStartPurchaseProcess(GameEntity& entity) override;
    void OnFinishPurchaseProcess(GameEntity& entity) override;
    void OnServicePointStartWorkoutProcess(GameEntity&) override {}
    void OnServicePointFinishWorkoutProcess(GameEntity&) override {}
    void OnServicePointStateHide(GameEntity& entity) override;
    void OnServicePointStateOnSale(GameEntity& entity) override;
    void OnServicePointStatePurchased(GameEntity& entity) override;
    void OnServicePointStateReadyToUse(GameEntity& entity) override;
    void OnServicePointStateClaimed(GameEntity& entity) override;
    void OnServicePointStateOccupied(GameEntity& entity) override;
    void OnServicePointStateNotUsable(GameEntity& entity) override;
    void OnServicePointStateNotUsableRemoved(GameEntity& entity) override;

    ServicePointState state = ServicePointState::Hide;
    engine::Ref<ITextLabel> priceLabel;
    engine::Ref<DetectionArea> detectionArea;
    engine::ObjectRef activePoint;
    engine::ObjectRef onSalePoint;
    engine::ObjectRef notUsable;
    engine::ObjectRef usable;
    engine::Ref<IAnimator> animator;
    engine::Ref<IParticleEffect> activateEffect;
    engine::Ref<ExclamationMark> exclamationMark;
    engine::Ref<PowerSwitch> powerSwitch;
    engine::Ref<PurchaseArea> purchaseArea;
    engine::ObjectRef clientWaitingPoint;
    std::vector<engine::ObjectRef> processPoints;
    engine::ObjectRef moneySpawnPoint;
    std::vector<engine::Ref<MoneyPilePoint>> moneyPilePoints;
    int costToOpen = 0;  // the price; afterwards the remaining price, never below 0

private:
    int _worldIndex = 0;
    int _roomIndex = 0;
    int _servicePointsGroupIndex = 0;
    int _servicePointIndex = 0;
    bool _openAnimationTrigger = false;  // the bought look was triggered; ReadyToUse consumes it
    bool _powerSwitchTrigger = false;    // the power switch is shown
};

}  // namespace Game
