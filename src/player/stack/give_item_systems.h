#pragma once
// Serving: the first waiting client of the player's room within reach is chosen, and the
// highest carried item from that client's box flies from the stack to the client's hand.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// The first waiting client in reach, not the nearest, and whatever the player carries.
class PlayerWithItemsDistanceToClientMeasureSystem final : public ecs::IExecuteSystem {
public:
    explicit PlayerWithItemsDistanceToClientMeasureSystem(GameContext& gameContext);
    void Execute() override;

private:
    ecs::Group& _players;
    ecs::Group& _clients;
};

// Sends the item and asks the stack to close the gap it leaves. Without an item of the
// client's box nothing is sent and the client waits on.
class PlayerGiveItemToClientReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    PlayerGiveItemToClientReactSystem(GameContext& gameContext, const GameConfig& gameConfig);

private:
    bool Filter(const GameEntity& player) const override {
        return player.isPlayer() && player.hasItemsStackCount();
    }
    void Execute(ecs::Entities<GameEntity> players) override;
    void Give(GameEntity& player, GameEntity& client, GameEntity& item) const;

    ecs::Group& _clients;
    ecs::Group& _items;
    const float _itemMoveSpeed;
};

}  // namespace Game
