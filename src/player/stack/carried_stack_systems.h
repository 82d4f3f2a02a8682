#pragma once
// The player's carried stack: whether the hands hold anything, numbering and placing the items
// again after one left from the middle, and the lean of the stack while the player walks.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "engine/assets/curve.h"
#include "generated/contexts.h"

namespace Game {

// The sort and the standing placement look at this many slots; items above them are neither
// placed nor counted in the stack's height.
constexpr int kStackSlots = 16;

// ItemsInHandsState follows the count, and changes (and is told) only when the state does.
class PlayerItemsInHandObserverSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerItemsInHandObserverSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& player) const override {
        return player.isPlayer() && player.hasItemsInHandsState();
    }
    void Execute(ecs::Entities<GameEntity> players) override;
};

// Numbers each carried item by its place among its parent's children, then stacks the first
// sixteen slots from the bottom up and sets the stack's height.
class PlayerItemsInHandSortReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PlayerItemsInHandSortReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& player) const override { return player.isPlayer(); }
    void Execute(ecs::Entities<GameEntity> players) override;

    ecs::Group& _stack;
    std::vector<ecs::Entity*> _buffer;
};

// While the player walks each landed item leans back by the curve at its place in the stack;
// while it stands they stack straight. The items' own motion carries them there.
class PlayerItemsStackFloatingSystem final : public ecs::IExecuteSystem {
public:
    PlayerItemsStackFloatingSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    ecs::Group& _players;
    ecs::Group& _items;
    std::vector<ecs::Entity*> _itemBuffer;
    const engine::Curve _stackMoveCurve;
    const float _stackMoveCurveRatio;
};

// An item of the player's stack, or (in the collect-into-hand mode) a wad of money in it.
bool IsItemOrWad(const GameEntity& entity);

// The carried items follow their anchor through the scene's parenting, so nothing is left to do
// each frame; no group constructs this system.
class PlayerUpdateItemInHandSystem final : public ecs::IExecuteSystem {
public:
    void Execute() override {}
};

}  // namespace Game
