#pragma once
// The second half of a visit: at its point a client asks for an item from one of its room's
// boxes; once the item is in its hands it works out; when the workout ends its point is free
// again, it pays through a money spawner at the point and walks back to its room's spawn zone.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// The point of a client whose workout has ended is ready for the next client.
class ClientStateWorkoutFinishReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ClientStateWorkoutFinishReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& client) const override { return client.hasServicePointHash(); }
    void Execute(ecs::Entities<GameEntity> clients) override;

    ecs::Group& _points;
};

// A client that waits at its point asks for the item of one of its room's boxes, at random:
// the box's icon shows over its head, and only items from that box are handed to it.
class ClientStateWaitForItemReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ClientStateWaitForItemReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& client) const override { return client.hasRoomIndex(); }
    void Execute(ecs::Entities<GameEntity> clients) override;

    ecs::Group& _boxes;
};

// The item has come: the client's workout is chosen by the kind of its point, and it starts
// in the next frame. An item that reaches a client who no longer waits for one (a second item,
// or one that lands after the client has set off) changes nothing.
class ClientGotItemObserverSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    ClientGotItemObserverSystem(GameContext& gameContext, const GameConfig& gameConfig);

private:
    bool Filter(const GameEntity& client) const override;
    void Execute(ecs::Entities<GameEntity> clients) override;

    GameContext& _gameContext;
    float _clientTreadmillWorkoutTime;
    float _clientCycleWorkoutTime;
    int _clientSwimmingPoolWorkoutCount;
};

// A payment becomes a money spawner at the paid point, for the money systems to set up.
class ClientPayMoneyReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ClientPayMoneyReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> payments) override;

    GameContext& _gameContext;
};

// A client that has finished walks to a random spot of its room's spawn zone, pays, loses its
// panel and lets go of its point.
class ClientLeavingRoomReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ClientLeavingRoomReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& client) const override;
    void Execute(ecs::Entities<GameEntity> clients) override;

    GameContext& _gameContext;
    ecs::Group& _zones;
};

}  // namespace Game
