#pragma once
// Item boxes hand out items. The player charges them by standing still inside a box's area:
// one item per pick-up interval while the hands have room, with a timer over the box. An
// assistant standing at its box takes one item per interval of its own until its hands are
// full. Each item starts at the box and flies into the carrier's hands.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

class ItemsBoxSystems final : public ecs::Systems {
public:
    ItemsBoxSystems(GameContext& gameContext, const GameConfig& gameConfig);
};

// Creates one item from `box` for a carrier: at the box's spawn point, flagged for the flight
// to the carrier's hands, in the carrier's next slot. Returns the item's stack height.
float SpawnItemFromBox(GameContext& gameContext, GameEntity& box, GameEntity& carrier,
                       float itemMoveSpeed);

// A player that stops with room in its hands starts every box of its room whose area holds it.
class RequestPickupItemsByPlayerReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit RequestPickupItemsByPlayerReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& player) const override {
        return player.isPlayer() && player.hasItemsStackCount() && player.hasItemsStackMax() &&
               player.hasRoomIndex();
    }
    void Execute(ecs::Entities<GameEntity> players) override;

    ecs::Group& _boxes;
    std::vector<ecs::Entity*> _buffer;
};

// A player that moves ends the charging at every box; items already made fly on.
class AbortPickupItemsByPlayerReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AbortPickupItemsByPlayerReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& player) const override { return player.isPlayer(); }
    void Execute(ecs::Entities<GameEntity> players) override;

    ecs::Group& _boxes;
};

// Runs each charging box's interval and hands the player an item when it completes. A full
// stack ends the whole pass for the frame and leaves the box's timer full until the player
// moves.
class RequestItemByPlayerProcessSystem final : public ecs::IExecuteSystem {
public:
    RequestItemByPlayerProcessSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

    // True when `count` has reached `max`; the box then stops charging with its timer full.
    static bool IsFullStack(int count, int max, GameEntity& box);

private:
    GameContext& _gameContext;
    ecs::Group& _boxes;
    ecs::Group& _players;
    const float _itemMoveSpeed;
};

// Copies the player's stack count and size to the panel over every box.
class ItemsBoxObserveStackCountAtPlayerSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit ItemsBoxObserveStackCountAtPlayerSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& player) const override {
        return player.isPlayer() && player.hasItemsStackCount() && player.hasItemsStackMax();
    }
    void Execute(ecs::Entities<GameEntity> players) override;

    ecs::Group& _panels;
};

// An assistant at its box takes an item each time its wait runs out, and goes to look for a
// client once its hands are full, or once its box no longer exists.
class RequestItemByAssistantProcessSystem final : public ecs::IExecuteSystem {
public:
    RequestItemByAssistantProcessSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

    // The box of that hash code, or null.
    GameEntity* GetItemsBoxEntity(int hash);

private:
    GameContext& _gameContext;
    ecs::Group& _assistants;
    ecs::Group& _boxes;
    const float _itemMoveSpeed;
};

}  // namespace Game
