/*
 * Carries changes in the application state and the player's pick-up over to the UI entities that
 * show them. Each system is triggered by a component being added in one context and, except for
 * the one that sets the display time, writes to the members of a UI group. The groups are obtained
 * once in the constructors and walked at each execution, so windows and labels that appear later
 * are reached too. UISystems puts the whole set together.
 */
#include "flow/hud/hud_systems.h"

#include "assistants/window_systems.h"

namespace UI {

ShowHintOnMainMenuStateReactSystem::ShowHintOnMainMenuStateReactSystem(StateContext& stateContext,
                                                                       UiContext& uiContext)
    : ReactiveSystem(stateContext, StateMatcher::MainMenu().Added()),
      _hintWindowGroup(uiContext.GetGroup(UiMatcher::UIHintHowToMoveWindow())) {}

// The triggering entities are ignored: however many there are, each hint window is flagged once,
// and with no window in the group nothing happens.
void ShowHintOnMainMenuStateReactSystem::Execute(ecs::Entities<StateEntity>) {
    // The group comes from the UI context, which is what makes the unchecked cast to UiEntity
    // valid. The flag raised is not the component the group matches on.
    for (ecs::Entity* window : _hintWindowGroup.Members())
        static_cast<UiEntity&>(*window).isUIHintHowToMoveWindowOpen(true);
}

HideHintOnGameStateReactSystem::HideHintOnGameStateReactSystem(StateContext& stateContext,
                                                               UiContext& uiContext)
    : ReactiveSystem(stateContext, StateMatcher::Game().Added()),
      _hintWindowGroup(uiContext.GetGroup(UiMatcher::UIHintHowToMoveWindow())) {}

void HideHintOnGameStateReactSystem::Execute(ecs::Entities<StateEntity>) {
    for (ecs::Entity* window : _hintWindowGroup.Members())
        static_cast<UiEntity&>(*window).isUIHintHowToMoveWindowClose(true);
}

HintHowToMoveSystems::HintHowToMoveSystems(UiContext& uiContext, StateContext& stateContext) {
    Add<ShowHintOnMainMenuStateReactSystem>(stateContext, uiContext);
    Add<HideHintOnGameStateReactSystem>(stateContext, uiContext);
}

// The display time is copied from the config here, so a later change of the config doesn't reach
// labels through this system.
UIPlayerCollectMoneyInitializeSystem::UIPlayerCollectMoneyInitializeSystem(
    UiContext& uiContext, const GameConfig& gameConfig)
    : ReactiveSystem(uiContext, UiMatcher::UIPlayerCollectMoney().Added()),
      _showMoneyUITime(gameConfig.PlayerShowMoneyUITime()) {}

void UIPlayerCollectMoneyInitializeSystem::Execute(ecs::Entities<UiEntity> labels) {
    for (UiEntity& label : labels) label.ReplaceUIShowMoneyTime(_showMoneyUITime);
}

UIPlayerPickUpMoneyReactSystem::UIPlayerPickUpMoneyReactSystem(GameContext& gameContext,
                                                               UiContext& uiContext)
    : ReactiveSystem(gameContext, GameMatcher::PlayerPickUpMoney().Added()),
      _uiPlayerCollectMoneyGroup(uiContext.GetGroup(UiMatcher::UIPlayerCollectMoney())) {}

void UIPlayerPickUpMoneyReactSystem::Execute(ecs::Entities<GameEntity> players) {
    for (GameEntity& player : players) {
        // The filter lets every entity through, so this check is what guarantees the component is
        // still there when its value is read below.
        if (!player.hasPlayerPickUpMoney()) continue;
        // Every label gets the amount of every player in the batch, so the last one stays: with
        // amounts 5 and then 8, all labels end at 8.
        for (ecs::Entity* label : _uiPlayerCollectMoneyGroup.Members())
            static_cast<UiEntity&>(*label).ReplaceUIPlayerPickUpMoney(
                player.playerPickUpMoney().value);
    }
}

UIPlayerPickUpMoneyFadeValueReactSystem::UIPlayerPickUpMoneyFadeValueReactSystem(
    GameContext& gameContext, UiContext& uiContext)
    : ReactiveSystem(gameContext, GameMatcher::PlayerPickUpMoneyFadeValue().Added()),
      _uiPlayerCollectMoneyGroup(uiContext.GetGroup(UiMatcher::UIPlayerCollectMoney())) {}

// Triggered apart from the amount, so a fade that changes again and again doesn't write the amount
// again. As there, the last player in the batch decides what the labels hold.
void UIPlayerPickUpMoneyFadeValueReactSystem::Execute(ecs::Entities<GameEntity> players) {
    for (GameEntity& player : players) {
        if (!player.hasPlayerPickUpMoneyFadeValue()) continue;
        for (ecs::Entity* label : _uiPlayerCollectMoneyGroup.Members())
            static_cast<UiEntity&>(*label).ReplaceUIPlayerPickUpMoneyFadeValue(
                player.playerPickUpMoneyFadeValue().value);
    }
}

// Only the display-time system needs the config; the others work from the contexts alone.
UISystems::UISystems(UiContext& uiContext, GameContext& gameContext, StateContext& stateContext,
                     const GameConfig& gameConfig) {
    Add<AssistantWindowSystems>(uiContext, gameContext);
    Add<HintHowToMoveSystems>(uiContext, stateContext);
    Add<UIPlayerCollectMoneyInitializeSystem>(uiContext, gameConfig);
    Add<UIPlayerPickUpMoneyReactSystem>(gameContext, uiContext);
    Add<UIPlayerPickUpMoneyFadeValueReactSystem>(gameContext, uiContext);
}

}  // namespace UI
