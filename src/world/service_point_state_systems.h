#pragma once
// A service point's state: the flags that mirror it, its first record and when it is saved.

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Keeps exactly one of the six state flags on each point, the one of its current state, and
// notes when the point last became ready.
class ServicePointStateConvertSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ServicePointStateConvertSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::ServicePointState().Added()) {}

private:
    bool Filter(const GameEntity& point) const override { return point.hasServicePointState(); }
    void Execute(ecs::Entities<GameEntity> points) override;
};

// A point without a record saves its authored state and price as its first record.
class ServicePointDataLoadFailedReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ServicePointDataLoadFailedReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::LoadingDataFailed().Added()) {}

private:
    bool Filter(const GameEntity& point) const override { return point.isServicePoint(); }
    void Execute(ecs::Entities<GameEntity> points) override;
};

// A point is saved when it goes on sale and when it is bought.
class ServicePointStateSaveDataReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ServicePointStateSaveDataReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::ServicePointState().Added()) {}

private:
    bool Filter(const GameEntity& point) const override;
    void Execute(ecs::Entities<GameEntity> points) override;
};

// Reports a restored point in the log. Kept for debugging; no group runs it.
class ServicePointDataLoadSuccessfulReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ServicePointDataLoadSuccessfulReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::LoadingDataSuccessful().Added()) {}

private:
    bool Filter(const GameEntity& point) const override { return point.isServicePoint(); }
    void Execute(ecs::Entities<GameEntity> points) override;
};

}  // namespace Game
