#pragma once
// The player data entity: created with the system tree, loaded from "playerData", given its
// first-start values when there is no record, and its money saved once it has been quiet for the
// save delay.

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::PlayerData {

// Creates the player data entity at construction; at start asks for its record.
class PlayerDataInitializeSystem final : public ecs::IInitializeSystem {
public:
    explicit PlayerDataInitializeSystem(GameContext& gameContext);
    void Initialize() override;

private:
    GameContext& _gameContext;
};

// No record: the starting values, saved in the next frame.
class PlayerDataLoadFailedSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    PlayerDataLoadFailedSystem(GameContext& gameContext, const GameConfig& gameConfig);

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isStaticCurrentPlayerData();
    }
    void Execute(ecs::Entities<GameEntity> entities) override;

    int _playerInitialCapital;
};

// A record that lacks some of the five lasting values gets their first-start values, so that
// their readers find them.
class PlayerDataCompleteMissingValuesSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    PlayerDataCompleteMissingValuesSystem(GameContext& gameContext, const GameConfig& gameConfig);

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isStaticCurrentPlayerData();
    }
    void Execute(ecs::Entities<GameEntity> entities) override;

    int _playerInitialCapital;
};

class PlayerDataGroupSystems final : public ecs::Systems {
public:
    PlayerDataGroupSystems(GameContext& gameContext, const GameConfig& gameConfig);
};

// Not part of any system group.
class PlayerDataLoadCompleteSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerDataLoadCompleteSystem(Contexts& contexts);

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isStaticCurrentPlayerData();
    }
    void Execute(ecs::Entities<GameEntity> entities) override;

    Contexts& _context;
};

}  // namespace Core::PlayerData

namespace Game {

// Every change of the money moves the save deadline to the save delay after it.
class PlayerMoneySaveBufferTimeUpdateSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    PlayerMoneySaveBufferTimeUpdateSystem(GameContext& gameContext, const GameConfig& gameConfig);

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isStaticCurrentPlayerData();
    }
    void Execute(ecs::Entities<GameEntity> entities) override;

    float _saveDataDelay;
};

// Once the deadline has come, the record is saved.
class PlayerMoneySaveOnDelayBufferEndSystem final : public ecs::IExecuteSystem {
public:
    explicit PlayerMoneySaveOnDelayBufferEndSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _playerDataGroup;
};

// Not part of any system group: would request the next level once the player data has loaded.
class GameLoadPlayerDataCompleteReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    GameLoadPlayerDataCompleteReactSystem(GameContext& gameContext, LevelContext& levelContext);

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isStaticCurrentPlayerData();
    }
    void Execute(ecs::Entities<GameEntity> entities) override;

    LevelContext& _levelContext;
};

}  // namespace Game
