#pragma once
// Steering: the player turns towards the joystick's direction, a few degrees a frame, and
// walks along its facing at the speed the acceleration curve gives; a lifted finger stops it.
// Standing still is tracked for the purchase, the trash can and the item boxes, and a minute
// of it with empty hands starts a dance.

#include <vector>

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// No frame time enters: TurnSpeed is degrees per run, and a run follows every new direction.
// The velocity follows the facing of the run before, since the new rotation reaches the
// player's object only after the frame's systems.
class PlayerGamePadMoveSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerGamePadMoveSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> gamePads) override;

    ecs::Group& _players;
};

// A finger lifted or lost stops every player at once, joystick active or not.
class PlayerEndMoveReactSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    PlayerEndMoveReactSystem(InputContext& inputContext, GameContext& gameContext);

private:
    bool Filter(const InputEntity& touch) const override;
    void Execute(ecs::Entities<InputEntity> touches) override;

    ecs::Group& _players;
};

// A finger put down starts nothing by itself: the joystick's direction moves the player. Kept
// beside its partner for the day setting off needs a reaction of its own; no group runs it.
class PlayerBegunMoveReactSystem final : public ecs::ReactiveSystem<InputEntity> {
public:
    explicit PlayerBegunMoveReactSystem(InputContext& inputContext)
        : ReactiveSystem(inputContext, InputMatcher::TouchPhase().Added()) {}

private:
    bool Filter(const InputEntity& touch) const override {
        return touch.hasTouchPhase() && touch.touchPhase().value == engine::TouchPhase::Began;
    }
    void Execute(ecs::Entities<InputEntity>) override {}
};

// Stopped is present exactly while the velocity is zero; Stop.time holds when the stop began.
class PlayerMoveObserverSystem final : public ecs::IExecuteSystem {
public:
    explicit PlayerMoveObserverSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _players;
};

// A player standing a minute with empty hands dances; setting off with empty hands ends it.
class PlayerIdlenessSystem final : public ecs::IExecuteSystem {
public:
    static constexpr float IdlenessTime = 60.0f;  // seconds

    explicit PlayerIdlenessSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _players;
    float _delay = 0.0f;  // seconds since start: the earliest next dance
};

}  // namespace Game
