#pragma once
// A set of service points of one room that is offered and opened as a whole, with a price of
// its own. The group builds its points' entities, and saves its state and remaining price.

#include <string>
#include <vector>

#include "core/views/entity_view.h"
#include "ecs/systems.h"
#include "generated/contexts.h"
#include "generated/listeners.h"
#include "world/box.h"
#include "world/space_expansion.h"

namespace Game {

class ServicePoint;

class ServicePointsGroup final : public Core::Extension::GameEntityView,
                                 public IServicePointsGroupStateListener,
                                 public IPointCostListener,
                                 public IPlayerEnterDetectionAreaListener,
                                 public IPlayerExitDetectionAreaListener,
                                 public IStartPurchaseProcessListener,
                                 public IFinishPurchaseProcessListener {
public:
    void Describe(engine::Fields& fields) override;

    // Binds the group and readies its purchase area.
    void Init(ecs::Entity& entity) override;
    void SetDataKeyIndexes(int worldIndex, int roomIndex, int servicePointsGroupIndex);
    // Builds the group's points and their money pile slots.
    void Initialize(GameContext& gameContext);

    ServicePointsGroupState State() const { return state; }
    int CostToOpen() const { return costToOpen; }
    int UnlockNumber() const { return unlockNumber; }
    int ServicePointsNumber() const { return int(servicePointCollection.size()); }
    Box Bounds() const { return spaceExpansion->detectionAreaView().Bounds(); }
    std::string GetDataKey() const;

    void OnServicePointsGroupState(GameEntity& entity,
                                   const ServicePointsGroupState& value) override;
    void OnPointCost(GameEntity& entity, int value) override;
    void OnPlayerEnterDetectionArea(GameEntity& entity) override;
    void OnPlayerExitDetectionArea(GameEntity& entity) override;
    void OnStartPurchaseProcess(GameEntity& entity) override;
    void OnFinishPurchaseProcess(GameEntity& entity) override;

    ServicePointsGroupState state = ServicePointsGroupState::Hide;
    engine::Ref<SpaceExpansion> spaceExpansion;
    std::vector<engine::Ref<ServicePoint>> servicePointCollection;
    int costToOpen = 5;  // the price; afterwards the last price shown, never below 0
    int clientPayAmount = 5;
    int unlockNumber = 2;

private:
    void BuildPoint(GameContext& gameContext, ServicePoint& view, int index);

    int _worldIndex = 0;
    int _roomIndex = 0;
    int _servicePointsGroupIndex = 0;
};

// A group without a record saves its authored state and price as its first record.
class ServicePointsGroupDataLoadFailedReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ServicePointsGroupDataLoadFailedReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::LoadingDataFailed().Added()) {}

private:
    bool Filter(const GameEntity& group) const override { return group.isServicePointsGroup(); }
    void Execute(ecs::Entities<GameEntity> groups) override {
        for (GameEntity& group : groups) group.systemTriggerSaveData(true);
    }
};

// A group that is offered or opened is saved.
class ServicePointsGroupStateSaveDataReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ServicePointsGroupStateSaveDataReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::ServicePointsGroupState().Added()) {}

private:
    bool Filter(const GameEntity& group) const override {
        return group.isServicePointsGroup() && group.hasServicePointsGroupState() &&
               group.servicePointsGroupState().value != ServicePointsGroupState::Hide;
    }
    void Execute(ecs::Entities<GameEntity> groups) override {
        for (GameEntity& group : groups) group.systemTriggerSaveData(true);
    }
};

}  // namespace Game
