#pragma once
// A room's state: the flags that mirror it, its first record and when it is saved.

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Keeps exactly one state flag on each room, the one of its current state.
class RoomStateConvertSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit RoomStateConvertSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::RoomState().Added()) {}

private:
    bool Filter(const GameEntity& room) const override { return room.hasRoomState(); }
    void Execute(ecs::Entities<GameEntity> rooms) override;
};

// A room without a record saves its authored state and price as its first record.
class RoomDataLoadFailedReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit RoomDataLoadFailedReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::LoadingDataFailed().Added()) {}

private:
    bool Filter(const GameEntity& room) const override { return room.isRoom(); }
    void Execute(ecs::Entities<GameEntity> rooms) override;
};

// A room is saved when it is hidden, offered or bought; never when locked or open.
class RoomStateSaveDataReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit RoomStateSaveDataReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::RoomState().Added()) {}

private:
    bool Filter(const GameEntity& room) const override;
    void Execute(ecs::Entities<GameEntity> rooms) override;
};

// Reports a restored room in the log. Kept for debugging; no group runs it.
class RoomDataLoadSuccessfulReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit RoomDataLoadSuccessfulReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::LoadingDataSuccessful().Added()) {}

private:
    bool Filter(const GameEntity& room) const override { return room.isRoom(); }
    void Execute(ecs::Entities<GameEntity> rooms) override;
};

}  // namespace Game
