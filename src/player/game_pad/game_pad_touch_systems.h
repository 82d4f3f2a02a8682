#pragma once
// The single touch steers the joystick: a finger that lands shows it there, a finger that moves
// deflects the handle, a finger that lifts hides it; the deflection becomes the axes and the
// direction that steer the player. Without a joystick entity they do nothing.

#include <vector>

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace GamePadInput {

// Places and shows the joystick under a finger that lands, if the joystick is active.
class GamePadTouchBeganReactSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    GamePadTouchBeganReactSystem(InputContext& inputContext, GameContext& gameContext);

private:
    bool Filter(const InputEntity& touch) const override;
    void Execute(ecs::Entities<InputEntity> touches) override;

    GameContext& _gameContext;
};

// Turns the finger's distance from the background's centre into the input and the handle's
// place, if the joystick is active. A finger that rests is reported as moved in every frame.
class GamePadTouchMovedReactSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    GamePadTouchMovedReactSystem(InputContext& inputContext, GameContext& gameContext);

private:
    bool Filter(const InputEntity& touch) const override;
    void Execute(ecs::Entities<InputEntity> touches) override;

    GameContext& _gameContext;
};

// Hides the joystick and lets go of the input whenever a finger lifts, active or not.
class GamePadTouchEndedReactSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    GamePadTouchEndedReactSystem(InputContext& inputContext, GameContext& gameContext);

private:
    bool Filter(const InputEntity& touch) const override;
    void Execute(ecs::Entities<InputEntity> touches) override;

    GameContext& _gameContext;
};

// Every new input, even an unchanged one, gives both axes and the direction.
class GamePadRefreshAxisSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit GamePadRefreshAxisSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& gamePad) const override { return gamePad.isStaticGamePad(); }
    void Execute(ecs::Entities<GameEntity> gamePads) override;
};

}  // namespace GamePadInput
