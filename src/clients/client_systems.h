#pragma once
// The client group, third in the game loop: arrivals are measured before anyone acts on them,
// and a new client sets off towards the waiting area in the frame it is made.

#include "core/configs/game_config.h"
#include "core/systems/feature.h"
#include "generated/contexts.h"

namespace Game {

class ClientSystems final : public Feature {
public:
    ClientSystems(GameContext& gameContext, const GameConfig& gameConfig);
};

}  // namespace Game
