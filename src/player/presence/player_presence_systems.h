#pragma once
// Where the player stands: once a frame, whether the player is inside the box of each target
// that is bought or used by standing on it. The answer is the flag PlayerInsideDetectionArea
// on the target, added when the player steps in and removed when it steps out.

#include <vector>

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// The rule the four measures share: a target of the player's room (or the room after it)
// that passes the state test is flagged by whether the player's feet are inside its box on
// the ground, strictly; a target that fails the test keeps whatever flag it had.
class PlayerDistanceToTargetMeasureSystem : public ecs::IExecuteSystem {
public:
    void Execute() override;

protected:
    // `roomOffset`: the target's room against the player's (1 for the next room).
    PlayerDistanceToTargetMeasureSystem(GameContext& gameContext, const ecs::Matcher& targets,
                                        int roomOffset);
    virtual bool PassesStateTest(const GameEntity& target) const = 0;

private:
    ecs::Group& _players;
    ecs::Group& _targets;
    const int _roomOffset;
};

class PlayerDistanceToServicePointOnSaleMeasureSystem final
    : public PlayerDistanceToTargetMeasureSystem {
public:
    explicit PlayerDistanceToServicePointOnSaleMeasureSystem(GameContext& gameContext);

private:
    bool PassesStateTest(const GameEntity& point) const override;
};

class PlayerDistanceToServicePointsGroupOnSaleMeasureSystem final
    : public PlayerDistanceToTargetMeasureSystem {
public:
    explicit PlayerDistanceToServicePointsGroupOnSaleMeasureSystem(GameContext& gameContext);

private:
    bool PassesStateTest(const GameEntity& group) const override;
};

// The next room's box is its purchase area at the way into it.
class PlayerDistanceToRoomOnSaleMeasureSystem final : public PlayerDistanceToTargetMeasureSystem {
public:
    explicit PlayerDistanceToRoomOnSaleMeasureSystem(GameContext& gameContext);

private:
    bool PassesStateTest(const GameEntity& room) const override;
};

// The desk of the player's room, in whatever state.
class PlayerDistanceToAssistantHiringDeskMeasureSystem final
    : public PlayerDistanceToTargetMeasureSystem {
public:
    explicit PlayerDistanceToAssistantHiringDeskMeasureSystem(GameContext& gameContext);

private:
    bool PassesStateTest(const GameEntity&) const override { return true; }
};

}  // namespace Game
