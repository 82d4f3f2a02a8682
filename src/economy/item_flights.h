#pragma once
// The one curved flight of items: a point moves straight from the start to the target at the
// item's speed, and the item rides a curve bent upwards over it, so it arcs into the hand, to
// the client or into the trash can. What each flight does on arrival differs.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// The curve's shape: where its handle lies along the rest of the way, and how high above it
// per metre of that rest.
struct CurveHandle {
    float widthRatio = 0.5f;
    float heightRatio = 1.5f;
};

// One frame of a flight for an entity that carries the flight components. The target's point
// is taken afresh (and remembered); a target that is gone leaves the remembered point as the
// end. Moves the straight point and the entity's Position and returns true on arrival: once
// 90 % of the way is done, at once for a flight of no length.
bool StepCurvedFlight(GameEntity& entity, float frameTime, const CurveHandle& handle);

// Puts an arrived entity in its slot under its target: the slot is its local position, and no
// world position of the flight is left to move it out of it.
void SettleInSlot(GameEntity& entity);

// Flies the player's new items to the hand; on arrival an item takes the hand's rotation and
// its slot, where the stack holds it.
class ItemMoveMoveToPlayerHandProcessSystem final : public ecs::IExecuteSystem {
public:
    ItemMoveMoveToPlayerHandProcessSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    ecs::Group& _items;
    const CurveHandle _handle;
};

class ItemMoveMoveToAssistantHandProcessSystem final : public ecs::IExecuteSystem {
public:
    ItemMoveMoveToAssistantHandProcessSystem(GameContext& gameContext,
                                             const GameConfig& gameConfig);
    void Execute() override;

private:
    ecs::Group& _items;
    const CurveHandle _handle;
};

// On arrival the client, if it is still there, has its item; the item is gone either way.
class ItemMoveMoveToClientHandProcessSystem final : public ecs::IExecuteSystem {
public:
    ItemMoveMoveToClientHandProcessSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    GameContext& _gameContext;
    ecs::Group& _items;
    const CurveHandle _handle;
};

class ItemMoveMoveToTrashCanProcessSystem final : public ecs::IExecuteSystem {
public:
    ItemMoveMoveToTrashCanProcessSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    ecs::Group& _items;
    const CurveHandle _handle;
};

// Each item in the player's stack slides towards the place the stack's sway gives it, at a
// fixed speed, and stops exactly there.
class ItemInStackFloatingProcessSystem final : public ecs::IExecuteSystem {
public:
    ItemInStackFloatingProcessSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;

private:
    ecs::Group& _items;
    const float _itemStackFloatingSpeed;
};

// Built but run by no group: when the player starts walking, every item still flying to the
// hand would drop straight into its slot, made a child of the hand, its flight ended.
class AbortMoveItemToPlayerHandReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AbortMoveItemToPlayerHandReactSystem(GameContext& gameContext);

protected:
    bool Filter(const GameEntity& entity) const override { return entity.isPlayer(); }
    void Execute(ecs::Entities<GameEntity> players) override;

private:
    ecs::Group& _items;
};

}  // namespace Game
