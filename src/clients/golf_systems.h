#pragma once
// Golf: a client at a golf point turns the point occupied and asks for its item; once served it
// stands on the point's spot with its club and chips for half its clip length times the count,
// while a spawner beside it shoots that many balls, one every half clip. Each ball flies off
// with one push and goes after five seconds, or as soon as it drops into the hole.

#include <vector>

#include "clients/workout_systems.h"
#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "engine/assets/fields.h"
#include "generated/contexts.h"

namespace Game {

// At the point's waiting spot: the point is occupied and the client faces as the spot does.
class ClientReachedGolfServicePointReactSystem final : public ClientReachedServicePointReactSystem {
public:
    explicit ClientReachedGolfServicePointReactSystem(GameContext& gameContext)
        : ClientReachedServicePointReactSystem(gameContext, ServicePointType::Golf) {}
};

// Served: the bucket shows, the club comes out, the client stands on the spot, and a ball
// spawner starts beside it.
class ClientStartGolfWorkoutReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    ClientStartGolfWorkoutReactSystem(GameContext& gameContext, const GameConfig& gameConfig);

private:
    bool Filter(const GameEntity& client) const override;
    void Execute(ecs::Entities<GameEntity> clients) override;

    GameContext& _gameContext;
    int _workoutCount;
};

// Holds the golfer on its spot until its time is up; then the bucket and the club go away and
// the client leaves.
class ClientGolfWorkoutProcessSystem final : public ecs::IExecuteSystem {
public:
    explicit ClientGolfWorkoutProcessSystem(GameContext& gameContext);
    void Execute() override;

private:
    GameContext& _gameContext;
    ecs::Group& _clients;
};

// A spawner whose moment has come shoots one ball from its place; after its last it goes. With
// no golf-ball template in the config the spawner goes at its first shot, and that throws.
class SpawnGolfBallsSystem final : public ecs::IExecuteSystem {
public:
    SpawnGolfBallsSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    void Shoot(const GameEntity& spawner, float now);

    GameContext& _gameContext;
    engine::TemplateRef _golfBallView;
    ecs::Group& _spawners;
};

// A ball whose time is up goes, and its object with it.
class GolfBallDestroySystem final : public ecs::IExecuteSystem {
public:
    explicit GolfBallDestroySystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _balls;
};

}  // namespace Game
