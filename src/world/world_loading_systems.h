#pragma once
// The world and its loading bar: loading takes one second from the start of the application,
// and then the main menu opens.

#include "core/configs/game_config.h"
#include "core/systems/feature.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Makes the world entity and starts the loading timer: one second, counted from start.
class WorldInitializeSystem final : public ecs::IInitializeSystem {
public:
    explicit WorldInitializeSystem(GameContext& gameContext) : _gameContext(gameContext) {}
    void Initialize() override;

private:
    GameContext& _gameContext;
};

// Fills the loading bar, and once its time has run, ends loading with the main menu.
class WorldFakeLoadingProcessSystem final : public ecs::IExecuteSystem {
public:
    WorldFakeLoadingProcessSystem(GameContext& gameContext, StateContext& stateContext);
    void Execute() override;

private:
    StateContext& _stateContext;
    ecs::Group& _worlds;
    std::vector<ecs::Entity*> _buffer;
};

class WorldSystems final : public Feature {
public:
    WorldSystems(GameContext& gameContext, const GameConfig& gameConfig, StateContext& stateContext,
                 UiContext& uiContext);
};

}  // namespace Game
