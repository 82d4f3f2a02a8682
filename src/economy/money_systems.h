#pragma once
// The money of the floor in the order that lets each step see the previous one's changes in
// the same frame: spawners are set up, drop wads, wads fly to their slots, spending wads leave
// for a purchase, magnets collect wads and they fly on, and last the rules that react to slots
// taken and freed.

#include "core/configs/game_config.h"
#include "core/systems/feature.h"
#include "generated/contexts.h"

namespace Game {

class MoneySystems final : public Feature {
public:
    MoneySystems(GameContext& gameContext, const GameConfig& gameConfig);
};

}  // namespace Game
