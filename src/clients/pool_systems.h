#pragma once
// The swimming pool: a client that reaches its lane's edge jumps in with a splash and treads
// water on the lane's first process point while it waits for its item; once served it swims
// from there to lap point 1, then between lap points 2 and 1 until its count of arrivals at
// point 1 is used up, swims back to the edge, gets its legs back and leaves. The length of a
// visit follows from the distances and the client's swimming speed.

#include <vector>

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// At the edge: the splash plays, the jump starts, and the client's agent stops moving it.
class ClientReachedSwimmingPoolServicePointReactSystem final
    : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ClientReachedSwimmingPoolServicePointReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& client) const override;
    void Execute(ecs::Entities<GameEntity> clients) override;

    GameContext& _gameContext;
};

// The jump clip carries the body; when it ends the client is put on the treading spot, the
// lane is occupied and the client asks for its item.
class ClientJumpToPoolProcessSystem final : public ecs::IExecuteSystem {
public:
    explicit ClientJumpToPoolProcessSystem(GameContext& gameContext);
    void Execute() override;

private:
    GameContext& _gameContext;
    ecs::Group& _clients;
};

// Served: the client starts swimming towards lap point 1, with ripples.
class ClientStartSwimmingWorkoutReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ClientStartSwimmingWorkoutReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& client) const override;
    void Execute(ecs::Entities<GameEntity> clients) override;
};

// Swims towards the current lap point, facing the inverse of its rotation; within a metre of
// it, turns for the next, and each arrival at point 1 uses up one of the count.
class ClientSwimmingPoolWorkoutProcessSystem final : public ecs::IExecuteSystem {
public:
    explicit ClientSwimmingPoolWorkoutProcessSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _clients;
};

// The laps are done: the client heads back to the edge.
class ClientFinishSwimmingWorkoutReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ClientFinishSwimmingWorkoutReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& client) const override;
    void Execute(ecs::Entities<GameEntity> clients) override;

    GameContext& _gameContext;
};

// Swims straight to the edge without turning; within a metre of it the agent takes over again
// and the client leaves.
class ClientGetOutFromPoolProcessSystem final : public ecs::IExecuteSystem {
public:
    explicit ClientGetOutFromPoolProcessSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _clients;
};

}  // namespace Game
