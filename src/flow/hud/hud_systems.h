#pragma once
// The game-UI systems: the hint window opens in the main menu and closes in play; the pick-up
// label gets its display time and follows the player's pick-up amount and fade.

#include "core/configs/game_config.h"
#include "core/systems/feature.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace UI {

class ShowHintOnMainMenuStateReactSystem final : public ecs::ReactiveSystem<StateEntity> {
public:
    ShowHintOnMainMenuStateReactSystem(StateContext& stateContext, UiContext& uiContext);

private:
    bool Filter(const StateEntity&) const override { return true; }
    void Execute(ecs::Entities<StateEntity> entities) override;

    ecs::Group& _hintWindowGroup;
};

class HideHintOnGameStateReactSystem final : public ecs::ReactiveSystem<StateEntity> {
public:
    HideHintOnGameStateReactSystem(StateContext& stateContext, UiContext& uiContext);

private:
    bool Filter(const StateEntity&) const override { return true; }
    void Execute(ecs::Entities<StateEntity> entities) override;

    ecs::Group& _hintWindowGroup;
};

class HintHowToMoveSystems final : public Feature {
public:
    HintHowToMoveSystems(UiContext& uiContext, StateContext& stateContext);
};

// Gives each new pick-up label its display time.
class UIPlayerCollectMoneyInitializeSystem final : public ecs::ReactiveSystem<UiEntity> {
public:
    UIPlayerCollectMoneyInitializeSystem(UiContext& uiContext, const GameConfig& gameConfig);

private:
    bool Filter(const UiEntity&) const override { return true; }
    void Execute(ecs::Entities<UiEntity> labels) override;

    float _showMoneyUITime;
};

// Copies the player's pick-up amount to every pick-up label.
class UIPlayerPickUpMoneyReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    UIPlayerPickUpMoneyReactSystem(GameContext& gameContext, UiContext& uiContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> players) override;

    ecs::Group& _uiPlayerCollectMoneyGroup;
};

// Copies the player's pick-up fade to every pick-up label.
class UIPlayerPickUpMoneyFadeValueReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    UIPlayerPickUpMoneyFadeValueReactSystem(GameContext& gameContext, UiContext& uiContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> players) override;

    ecs::Group& _uiPlayerCollectMoneyGroup;
};

class UISystems final : public Feature {
public:
    UISystems(UiContext& uiContext, GameContext& gameContext, StateContext& stateContext,
              const GameConfig& gameConfig);
};

}  // namespace UI
