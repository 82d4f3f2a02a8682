#pragma once
// The three timed workouts. The start step plays the kind's exercise, takes the point's first
// process spot and sets the deadline; the process step holds the client on that spot every
// frame until the deadline and then hands it to leaving. A treadmill and a cycle last their
// configured seconds, a barbell place its exercise's clip times the configured count.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Where a client works out at a point: the world pose of its first process spot.
struct ProcessSpot {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// The treadmill's and the cycle's start: they differ in the component that holds the
// workout's length and in the exercise.
class ClientStartTimedWorkoutReactSystem : public ecs::ReactiveSystem<GameEntity> {
protected:
    ClientStartTimedWorkoutReactSystem(GameContext& gameContext, int lengthComponent);
    virtual void PlayExercise(GameEntity& client) = 0;

private:
    bool Filter(const GameEntity& client) const override;
    void Execute(ecs::Entities<GameEntity> clients) override;

    GameContext& _gameContext;
    int _lengthComponent;
};

class ClientStartTreadmillWorkoutReactSystem final : public ClientStartTimedWorkoutReactSystem {
public:
    explicit ClientStartTreadmillWorkoutReactSystem(GameContext& gameContext);

private:
    void PlayExercise(GameEntity& client) override;
};

class ClientStartCycleWorkoutReactSystem final : public ClientStartTimedWorkoutReactSystem {
public:
    explicit ClientStartCycleWorkoutReactSystem(GameContext& gameContext);

private:
    void PlayExercise(GameEntity& client) override;
};

// A weight box gives the weight exercise; any other item, or a box that is gone, the dumbbell
// exercise, so that every barbell workout ends.
class ClientStartBarbellWorkoutReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    ClientStartBarbellWorkoutReactSystem(GameContext& gameContext, const GameConfig& gameConfig);

private:
    bool Filter(const GameEntity& client) const override;
    void Execute(ecs::Entities<GameEntity> clients) override;

    GameContext& _gameContext;
    float workoutCount;
};

// Holds each working client on its spot and, at its deadline, sends it off.
class ClientTimedWorkoutProcessSystem : public ecs::IExecuteSystem {
public:
    void Execute() override;

protected:
    ClientTimedWorkoutProcessSystem(GameContext& gameContext, int kindComponent);
    virtual void Finish(GameEntity&) {}

private:
    ecs::Group& _clients;
};

class ClientTreadmillWorkoutProcessSystem final : public ClientTimedWorkoutProcessSystem {
public:
    explicit ClientTreadmillWorkoutProcessSystem(GameContext& gameContext);
};

class ClientCycleWorkoutProcessSystem final : public ClientTimedWorkoutProcessSystem {
public:
    explicit ClientCycleWorkoutProcessSystem(GameContext& gameContext);
};

// Also puts the lifted prop away, raising only the flag that was up.
class ClientBarbellWorkoutProcessSystem final : public ClientTimedWorkoutProcessSystem {
public:
    explicit ClientBarbellWorkoutProcessSystem(GameContext& gameContext);

private:
    void Finish(GameEntity& client) override;
};

// The first process spot of the point that the client claimed; throws when there is none.
ProcessSpot FirstProcessSpot(GameContext& gameContext, const GameEntity& client);

}  // namespace Game
