/*
 * Puts the joystick's systems together in order: setup, the three touch phases, the axis refresh,
 * then switching on and off.
 */
#include "player/game_pad/game_pad_systems.h"

#include "player/game_pad/game_pad_activation_systems.h"
#include "player/game_pad/game_pad_initialize_system.h"
#include "player/game_pad/game_pad_touch_systems.h"

namespace GamePadInput {

GamePadSystems::GamePadSystems(GameContext& gameContext, InputContext& inputContext,
                               StateContext& stateContext, UiContext& uiContext) {
    // Comes first because its constructor already makes the joystick entity, when the scene has a
    // joystick view, before the systems below are built.
    Add<GamePadInitializeSystem>(gameContext);
    Add<GamePadTouchBeganReactSystem>(inputContext, gameContext);
    Add<GamePadTouchMovedReactSystem>(inputContext, gameContext);
    Add<GamePadTouchEndedReactSystem>(inputContext, gameContext);
    Add<GamePadRefreshAxisSystem>(gameContext);
    Add<GamePadActiveOnGameStartReactSystem>(stateContext, gameContext);
    Add<GamePadDeactivateOnAssistantWindowOpenReactSystem>(uiContext, gameContext);
    Add<GamePadActivateOnAssistantWindowCloseReactSystem>(uiContext, gameContext);
}

}  // namespace GamePadInput
