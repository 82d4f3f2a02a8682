#pragma once
// The player's group, first in the game loop: where the player stands is measured before it
// steers, so the world's systems later in the frame see this frame's presence and stops.

#include "core/configs/game_config.h"
#include "core/systems/feature.h"
#include "generated/contexts.h"

namespace Game {

class PlayerSystems final : public Feature {
public:
    PlayerSystems(GameContext& gameContext, InputContext& inputContext,
                  const GameConfig& gameConfig);
};

}  // namespace Game
