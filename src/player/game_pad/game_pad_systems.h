#pragma once
// The joystick's group: its entity, the touches that steer it and its switching on and off.
// The game loop runs it after the player's group, so the player steers by the direction of
// the frame before.

#include "core/systems/feature.h"
#include "generated/contexts.h"

namespace GamePadInput {

class GamePadSystems final : public Feature {
public:
    GamePadSystems(GameContext& gameContext, InputContext& inputContext, StateContext& stateContext,
                   UiContext& uiContext);
};

}  // namespace GamePadInput
