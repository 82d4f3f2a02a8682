#pragma once
// Every assistant system, in the order the frame needs: the roster and hiring first, the work
// cycle and hand-over, the money label, the waits, and the walk blend last.

#include "core/configs/game_config.h"
#include "core/systems/feature.h"
#include "generated/contexts.h"

namespace Game {

class AssistantSystems final : public Feature {
public:
    AssistantSystems(GameContext& gameContext, const GameConfig& gameConfig);
};

}  // namespace Game
