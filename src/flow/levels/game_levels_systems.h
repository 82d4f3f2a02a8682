#pragma once
// Loading the next level spans two frames: the level in use goes in the frame of the request,
// and the chosen level is built in the next.

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::GameLevels {

// Creates the level holder; at start gives it the load rule over the configured levels.
class InitializeGameLevelsSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeGameLevelsSystem(Contexts& contexts);
    void Initialize() override;

private:
    GameContext& _gameContext;
};

// Destroys the level in use for each request and announces that it is gone.
class StartLoadGameLevelSystem final : public ecs::IExecuteSystem {
public:
    explicit StartLoadGameLevelSystem(Contexts& contexts);
    void Execute() override;

private:
    LevelContext& _levelContext;
    ecs::Group& _requests;
    ecs::Group& _levelParts;
};

// Builds the level that the load rule picks for the player's current level index.
class CompleteLoadGameLevelSystem final : public ecs::IExecuteSystem {
public:
    explicit CompleteLoadGameLevelSystem(Contexts& contexts);
    void Execute() override;

private:
    void LoadLevel();

    GameContext& _gameContext;
    ecs::Group& _completions;
};

class GameLevelsGroupSystems final : public ecs::Systems {
public:
    explicit GameLevelsGroupSystems(Contexts& contexts);
};

}  // namespace Core::GameLevels
