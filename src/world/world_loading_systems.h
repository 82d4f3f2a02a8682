#pragma once
// The world entity: it is built from the scene's world view, counts the rooms whose records
// have answered, and runs the one-second loading bar at whose end the main menu opens.

#include <vector>

#include "core/configs/game_config.h"
#include "core/systems/feature.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

class WorldView;

// Finds the world view when the system list is built (a scene without one stops start-up);
// at the initialise step fills the world entity and builds every room.
class WorldInitializeSystem final : public ecs::IInitializeSystem {
public:
    WorldInitializeSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Initialize() override;

private:
    GameContext& _gameContext;
    const GameConfig& _gameConfig;
    WorldView& _view;
    GameEntity& _world;
};

// Counts every room whose load request was answered, with or without a record.
class WorldRoomLoadDataReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit WorldRoomLoadDataReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& room) const override {
        return room.isRoom() && room.hasWorldIndex();
    }
    void Execute(ecs::Entities<GameEntity> rooms) override;

    ecs::Group& _worlds;
};

// The world is complete once every room it built has answered.
class WorldCompleteLoadingReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit WorldCompleteLoadingReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::WorldRoomCount().Added()) {}

private:
    bool Filter(const GameEntity& world) const override {
        return world.isWorld() && world.hasWorldRoomCount() && world.hasWorldRoomNumber() &&
               !world.isWorldCompleteLoad();
    }
    void Execute(ecs::Entities<GameEntity> worlds) override {
        for (GameEntity& world : worlds)
            if (world.worldRoomCount().value == world.worldRoomNumber().value)
                world.isWorldCompleteLoad(true);
    }
};

// Fills the loading bar, and once its time has run, ends loading with the main menu; it does
// not wait for the rooms, which answer in the first frame.
class WorldFakeLoadingProcessSystem final : public ecs::IExecuteSystem {
public:
    WorldFakeLoadingProcessSystem(GameContext& gameContext, StateContext& stateContext);
    void Execute() override;

private:
    StateContext& _stateContext;
    ecs::Group& _worlds;
};

class WorldSystems final : public Feature {
public:
    WorldSystems(GameContext& gameContext, const GameConfig& gameConfig, StateContext& stateContext,
                 UiContext& uiContext);
};

}  // namespace Game
