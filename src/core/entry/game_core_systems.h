#pragma once
// The root system list, which fixes the order of every system group of the game, and the game
// loop, which fixes the order of the gameplay groups.

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::DataStorage {
class DataStorageGroupSystems;
}

namespace Game {

class GameLoopSystems final : public ecs::Systems {
public:
    GameLoopSystems(GameContext& gameContext, InputContext& inputContext,
                    StateContext& stateContext, UiContext& uiContext, const GameConfig& gameConfig);
};

}  // namespace Game

namespace Core {

class GameCoreSystems final : public ecs::Systems {
public:
    explicit GameCoreSystems(Contexts& contexts);

    // Writes the saves still waiting for their turn in the frame (pause, focus loss, quit).
    void WritePendingSaves();

private:
    DataStorage::DataStorageGroupSystems* _dataStorage = nullptr;
    GameEntity* _playerData = nullptr;
};

}  // namespace Core
