#pragma once
// The point purchase flow in the order that decides in which frame each rule sees the changes
// of the others: first-run saves, the sale chain, the purchase, the on-sale delay, the pay
// signals, the save rules, and last the state flags, so that records and views get each
// frame's final states.

#include "core/configs/game_config.h"
#include "core/systems/feature.h"
#include "generated/contexts.h"

namespace Game {

class PointsSystems final : public Feature {
public:
    PointsSystems(GameContext& gameContext, const GameConfig& gameConfig);
};

}  // namespace Game
