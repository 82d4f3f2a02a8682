#pragma once
// The sale chain: what the player is offered next. A bought point becomes ready and signals
// that the gym has grown; the signal offers the next group and the next room once enough
// points are bought; an opened group offers its hidden points; golf points and pool lanes are
// offered one after the other; a bought room opens and gives away its first point and group;
// and a point just put on sale can't be bought for a short while.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// A bought point becomes ready for clients and signals the expansion.
class ServicePointPurchasedReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ServicePointPurchasedReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::ServicePointState().Added()),
          _gameContext(gameContext) {}

private:
    bool Filter(const GameEntity& point) const override;
    void Execute(ecs::Entities<GameEntity> points) override;

    GameContext& _gameContext;
};

// An opened group puts its hidden points on sale, but only the first golf point and no pool.
class ServicePointsGroupPurchasedReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ServicePointsGroupPurchasedReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& group) const override;
    void Execute(ecs::Entities<GameEntity> groups) override;

    ecs::Group& _points;
};

// A bought room opens; any room but the first gives away point 0 and group 0.
class RoomPurchasedReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit RoomPurchasedReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& room) const override;
    void Execute(ecs::Entities<GameEntity> rooms) override;

    ecs::Group& _points;
    ecs::Group& _groups;
};

// A golf point or pool lane that is bought offers the next one of its kind in its group.
class ServicePointGOlfAndSwimmingPoolOnSaleReactSystem final
    : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ServicePointGOlfAndSwimmingPoolOnSaleReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& point) const override;
    void Execute(ecs::Entities<GameEntity> points) override;

    ecs::Group& _points;
};

// Enough bought points in a group offer the next group of the room.
class ServicePointsGroupExpansionReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ServicePointsGroupExpansionReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& signal) const override;
    void Execute(ecs::Entities<GameEntity> signals) override;

    ecs::Group& _points;
    ecs::Group& _groups;
};

// Enough bought points in a room offer the next room.
class RoomExpansionReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit RoomExpansionReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& signal) const override { return signal.hasRoomIndex(); }
    void Execute(ecs::Entities<GameEntity> signals) override;

    ecs::Group& _points;
    ecs::Group& _rooms;
};

// A point put on sale can't be bought for DelayOnSaleActivationServicePoint seconds.
class ServicePointOnSaleReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    ServicePointOnSaleReactSystem(GameContext& gameContext, const GameConfig& gameConfig)
        : ReactiveSystem(gameContext, GameMatcher::ServicePointState().Added()),
          _delayOnSaleActivationServicePoint(gameConfig.DelayOnSaleActivationServicePoint()) {}

private:
    bool Filter(const GameEntity& point) const override;
    void Execute(ecs::Entities<GameEntity> points) override;

    float _delayOnSaleActivationServicePoint;  // seconds
};

// The on-sale delay ends in the first frame at or past its deadline.
class ServicePointOnSaleDelayActivationProcessSystem final : public ecs::IExecuteSystem {
public:
    explicit ServicePointOnSaleDelayActivationProcessSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _points;
};

}  // namespace Game
