#pragma once
// Emptying the hands: standing still at the trash can of the player's room drops the stack
// into it from the top, an item every PlayerDropItemDelay seconds, until the player walks on
// or nothing is left; a change of room destroys everything carried at once.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Flags the can of the player's room while the player stands in its box (the lid opens and
// closes with it), starts the drop when the player stands still there with items, and ends
// it when the player moves. It sees the stop state of the frame before.
class PlayerDistanceToTrashCanMeasureSystem final : public ecs::IExecuteSystem {
public:
    explicit PlayerDistanceToTrashCanMeasureSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _players;
    ecs::Group& _trashCans;
};

// Sends the top item when one is due; with nothing left to send it ends the drop.
class PlayerDropAllItemsInHandProcessSystem final : public ecs::IExecuteSystem {
public:
    PlayerDropAllItemsInHandProcessSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    // True when an item was sent.
    bool DropTopItem(GameEntity& player);

    ecs::Group& _players;
    ecs::Group& _items;
    const float _itemMoveSpeed;
};

// Ends the drop; items already sent fly on into the can.
class PlayerAbortDropAllItemsReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerAbortDropAllItemsReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& player) const override {
        return player.hasPlayerDropAllItemsInHandDelay() &&
               player.hasPlayerDropAllItemsInHandProcess();
    }
    void Execute(ecs::Entities<GameEntity> players) override;
};

// Destroys every carried item and wad, those still flying to the hand included, and resets the
// stack.
class PlayerClearHandsReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerClearHandsReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> players) override;

    ecs::Group& _items;
};

}  // namespace Game
