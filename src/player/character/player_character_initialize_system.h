#pragma once
// Makes the player entity at the initialise step from the scene's player view, with every
// component the player's systems work on.

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "engine/assets/curve.h"
#include "generated/contexts.h"

namespace Game {

class PlayerCharacterInitializeSystem final : public ecs::IInitializeSystem {
public:
    // Copies the player's tuning values: a config changed later does not change the player.
    PlayerCharacterInitializeSystem(GameContext& gameContext, const GameConfig& gameConfig);
    // Throws "Player was not found at current scene!" when the scene has no PlayerView; the
    // entity made first then stays, empty.
    void Initialize() override;

private:
    GameContext& _gameContext;
    float playerDelayDropItem;
    float playerMaxSpeed;
    float playerTurnSpeed;
    int playerMaxItems;
    float playerGiveItemRadius;
    float playerMagnetRadius;
    float playerShowMoneyUITime;
    const engine::Curve acceleration;  // a copy: nothing of the config is held
};

}  // namespace Game
