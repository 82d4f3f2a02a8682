#pragma once
// The player's room: a run starts at the player point of the saved room, the player's room
// follows the saved one (which empties its hands), and the pick-up label is timed.

#include <vector>

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Once the world has loaded, puts every player at the player point of the saved room. A saved
// room that was not built leaves the player where the scene put it.
class PlayerSetAtRoomPointSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerSetAtRoomPointSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> worlds) override;

    GameContext& _gameContext;
    ecs::Group& _players;
    ecs::Group& _rooms;
};

// Copies the saved room into every player's RoomIndex and clears its hands.
class PlayerRoomIndexReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerRoomIndexReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& data) const override { return data.isStaticCurrentPlayerData(); }
    void Execute(ecs::Entities<GameEntity> records) override;

    ecs::Group& _players;
};

// Every pick-up, not only the first of a run of them, restarts the label's deadline.
class PlayerFirstPickUpMoneyReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerFirstPickUpMoneyReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& player) const override {
        return player.hasPlayerPickUpMoney() && player.playerPickUpMoney().value > 0 &&
               player.hasPlayerShowPickUpMoneyLabelTime();
    }
    void Execute(ecs::Entities<GameEntity> players) override;
};

// Publishes the seconds left of the label; at the deadline the label and its amount end.
class PlayerPickUpMoneyObserverSystem final : public ecs::IExecuteSystem {
public:
    explicit PlayerPickUpMoneyObserverSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _players;
};

}  // namespace Game
