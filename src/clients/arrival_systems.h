#pragma once
// When a walking client counts as arrived: once the wait after its last new destination has run
// out and its agent reports the end of its path. The agent decides how near is near enough, and
// a blocked goal ends its walk too, so every walk ends.

#include <vector>

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Lifts the wait of every client whose moment has come (a moment equal to now has come).
class ClientWaitBeforeMeasureDistanceDelayProcessSystem final : public ecs::IExecuteSystem {
public:
    explicit ClientWaitBeforeMeasureDistanceDelayProcessSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _clients;
};

// The three arrival checks share one walk: a state flag, an agent and no wait.
class ClientArrivalCheck : public ecs::IExecuteSystem {
public:
    void Execute() override;

protected:
    ClientArrivalCheck(GameContext& gameContext, int stateComponent);
    virtual void Arrive(GameEntity& client) = 0;

private:
    ecs::Group& _clients;
};

// Found in the waiting area: the client joins its room's queue.
class ClientDistanceToWaitingAreaMeasureSystem final : public ClientArrivalCheck {
public:
    explicit ClientDistanceToWaitingAreaMeasureSystem(GameContext& gameContext);

private:
    void Arrive(GameEntity& client) override;
};

// Found at the waiting spot of its point: the workout's reached step takes it from here.
class ClientDistanceToServicePointMeasureSystem final : public ClientArrivalCheck {
public:
    explicit ClientDistanceToServicePointMeasureSystem(GameContext& gameContext);

private:
    void Arrive(GameEntity& client) override;
};

// Back in the spawn zone after its visit: the client goes, and its view with it.
class ClientDistanceToLeavingPointMeasureSystem final : public ClientArrivalCheck {
public:
    explicit ClientDistanceToLeavingPointMeasureSystem(GameContext& gameContext);

private:
    void Arrive(GameEntity& client) override;
};

}  // namespace Game
