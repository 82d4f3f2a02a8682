/*
 * Sets the joystick entity's active flag when signals appear in the state and UI contexts: on for
 * the main menu and for the assistant window closing, off for its opening. Each system reacts to
 * one signal being added and ignores which entities carried it, or how many. The flag keeps its
 * value between signals, so the last system to run decides.
 */
#include "player/game_pad/game_pad_activation_systems.h"

namespace GamePadInput {
namespace {

// Without a joystick entity, as when the scene holds no joystick view, the signal is simply
// dropped.
void SetActive(GameContext& gameContext, bool active) {
    if (GameEntity* gamePad = gameContext.gamePadEntity()) gamePad->isGamePadActive(active);
}

}  // namespace

GamePadActiveOnGameStartReactSystem::GamePadActiveOnGameStartReactSystem(StateContext& stateContext,
                                                                         GameContext& gameContext)
    : ReactiveSystem(stateContext, StateMatcher::MainMenu().Added()), _gameContext(gameContext) {}

void GamePadActiveOnGameStartReactSystem::Execute(ecs::Entities<StateEntity>) {
    SetActive(_gameContext, true);
}

GamePadDeactivateOnAssistantWindowOpenReactSystem::
    GamePadDeactivateOnAssistantWindowOpenReactSystem(UiContext& uiContext,
                                                      GameContext& gameContext)
    : ReactiveSystem(uiContext, UiMatcher::UIAssistantWindowOpen().Added()),
      _gameContext(gameContext) {}

void GamePadDeactivateOnAssistantWindowOpenReactSystem::Execute(ecs::Entities<UiEntity>) {
    SetActive(_gameContext, false);
}

GamePadActivateOnAssistantWindowCloseReactSystem::GamePadActivateOnAssistantWindowCloseReactSystem(
    UiContext& uiContext, GameContext& gameContext)
    : ReactiveSystem(uiContext, UiMatcher::UIAssistantWindowClose().Added()),
      _gameContext(gameContext) {}

void GamePadActivateOnAssistantWindowCloseReactSystem::Execute(ecs::Entities<UiEntity>) {
    SetActive(_gameContext, true);
}

}  // namespace GamePadInput
