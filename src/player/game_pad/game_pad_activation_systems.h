#pragma once
// The joystick takes touches from the main menu on, and not while the staff window is open.
// Their signals last one frame and may come after the joystick's turn, so every collected
// signal counts, even one already gone.

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace GamePadInput {

class GamePadActiveOnGameStartReactSystem final : public ecs::ReactiveSystem<StateEntity> {
public:
    GamePadActiveOnGameStartReactSystem(StateContext& stateContext, GameContext& gameContext);

private:
    bool Filter(const StateEntity&) const override { return true; }
    void Execute(ecs::Entities<StateEntity> states) override;

    GameContext& _gameContext;
};

class GamePadDeactivateOnAssistantWindowOpenReactSystem final
    : public ecs::ReactiveSystem<UiEntity> {
public:
    GamePadDeactivateOnAssistantWindowOpenReactSystem(UiContext& uiContext,
                                                      GameContext& gameContext);

private:
    bool Filter(const UiEntity&) const override { return true; }
    void Execute(ecs::Entities<UiEntity> windows) override;

    GameContext& _gameContext;
};

class GamePadActivateOnAssistantWindowCloseReactSystem final
    : public ecs::ReactiveSystem<UiEntity> {
public:
    GamePadActivateOnAssistantWindowCloseReactSystem(UiContext& uiContext,
                                                     GameContext& gameContext);

private:
    bool Filter(const UiEntity&) const override { return true; }
    void Execute(ecs::Entities<UiEntity> windows) override;

    GameContext& _gameContext;
};

}  // namespace GamePadInput
