/*
 * Keeps the carried stack in order. A changed count switches the hands' state, and a sort request
 * renumbers the items and works out their resting places from their heights. Each frame the
 * floating system turns those places into target positions, leaning while the player moves and
 * straight while it stands. The two placements share the slot lookup and the limit of sixteen
 * slots, and both write positions local to the stack.
 */
#include "player/stack/carried_stack_systems.h"

#include <glm/geometric.hpp>

#include "core/debug/game_tools.h"
#include "core/platform/services.h"
#include "engine/scene/scene.h"

namespace Game {
namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// The first entity in `entities` whose ItemStackIndex is `slot`, or null.
GameEntity* InSlot(const std::vector<ecs::Entity*>& entities, int slot) {
    for (ecs::Entity* entity : entities) {
        auto& item = static_cast<GameEntity&>(*entity);
        // The groups searched here are matched by ByPlayer and stack components, not by kind, so
        // the kind is tested as well.
        if (IsItemOrWad(item) && item.itemStackIndex().value == slot) return &item;
    }
    return nullptr;
}

}  // namespace

bool IsItemOrWad(const GameEntity& entity) {
    return entity.isItem() || entity.isWadOfMoney();
}

PlayerItemsInHandObserverSystem::PlayerItemsInHandObserverSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ItemsStackCount().Added()) {}

void PlayerItemsInHandObserverSystem::Execute(ecs::Entities<GameEntity> players) {
    for (GameEntity& player : players) {
        const int count = player.itemsStackCount().value;
        const bool holding = player.itemsInHandsState().value;
        // Just the crossings write: going from 1 to 0 clears the state and from 0 to 1 sets it,
        // while 3 to 2 changes nothing. A count below zero reads as empty.
        if (holding && count <= 0)
            player.ReplaceItemsInHandsState(false);
        else if (!holding && count >= 1)
            player.ReplaceItemsInHandsState(true);
    }
}

PlayerItemsInHandSortReactSystem::PlayerItemsInHandSortReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::SortItemsInHand().Added()),
      _stack(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::ByPlayer, GameComponentsLookup::ItemStackIndex,
                              GameComponentsLookup::ItemStackHeight}))) {}

void PlayerItemsInHandSortReactSystem::Execute(ecs::Entities<GameEntity> players) {
    for (GameEntity& player : players) {
        // The request is taken down before the work, so that raising it again later counts as a
        // new one, also when the stack turns out to be empty.
        player.isSortItemsInHand(false);
        // An empty stack puts the stack position back at the bottom; otherwise it would stay at
        // the height of the last sort.
        if (player.itemsStackCount().value <= 0) {
            player.ReplaceItemsStackPosition(glm::vec3(0.0f));
            continue;
        }
        _stack.GetEntities(_buffer);
        for (ecs::Entity* entity : _buffer) {
            auto& item = static_cast<GameEntity&>(*entity);
            // An item with no transform, or whose scene object is gone, keeps its old number.
            if (!IsItemOrWad(item) || !item.hasTransform()) continue;
            if (const engine::SceneObject* object = item.transform().value.get())
                item.ReplaceItemStackIndex(object->siblingIndex());
        }
        float height = 0.0f;
        for (int slot = 0; slot < kStackSlots; ++slot) {
            GameEntity* item = InSlot(_buffer, slot);
            if (!item) continue;
            // Each item rests on the sum of the heights below it: heights of 0.3, 0.2 and 0.3 give
            // places at 0, 0.3 and 0.5, and the stack position ends at 0.8. An empty slot adds no
            // gap.
            item->ReplaceItemLocalHoldPosition(kUp * height);
            height += item->itemStackHeight().value;
        }
        player.ReplaceItemsStackPosition(kUp * height);
    }
}

PlayerItemsStackFloatingSystem::PlayerItemsStackFloatingSystem(GameContext& gameContext,
                                                               const GameConfig& gameConfig)
    : _players(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Player, GameComponentsLookup::Velocity,
           GameComponentsLookup::ItemsStackCount, GameComponentsLookup::ItemsStackMax}))),
      _items(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::ByPlayer, GameComponentsLookup::LocalPosition,
           GameComponentsLookup::ItemLocalHoldPosition, GameComponentsLookup::ItemStackIndex}))),
      _stackMoveCurve(gameConfig.StackMoveCurve()),
      _stackMoveCurveRatio(gameConfig.StackMoveCurveRatio()) {}

void PlayerItemsStackFloatingSystem::Execute() {
    for (ecs::Entity* entity : _players.Members()) {
        auto& player = static_cast<GameEntity&>(*entity);
        if (player.itemsStackCount().value < 2) return;
        const float capacity = float(player.itemsStackMax().value);
        const glm::vec3 heading = SafeNormalize(player.velocity().value);
        _items.GetEntities(_itemBuffer);
        // The heading serves just to tell walking from standing. Its direction is not used, as the
        // lean runs along the stack's own z axis.
        if (glm::dot(heading, heading) > 0.0f) {
            for (ecs::Entity* itemEntity : _itemBuffer) {
                auto& item = static_cast<GameEntity&>(*itemEntity);
                if (!IsItemOrWad(item)) continue;
                // The place is a share of the capacity, not of the present count, so an item's
                // lean does not change as others join: slot 3 with a maximum of 6 reads the curve
                // at 0.5.
                const float place = float(item.itemStackIndex().value) / capacity;
                const float lean = _stackMoveCurve.Evaluate(place) * _stackMoveCurveRatio;
                const glm::vec3 hold = item.itemLocalHoldPosition().value;
                // The lean is taken from the resting place, which stays unchanged, so it does not
                // add up from frame to frame.
                item.ReplaceItemTargetLocalPosition(glm::vec3(hold.x, hold.y, hold.z - lean));
            }
            continue;
        }
        // Standing targets are summed afresh from the heights instead of read from the resting
        // places.
        float height = 0.0f;
        for (int slot = 0; slot < kStackSlots; ++slot) {
            GameEntity* item = InSlot(_itemBuffer, slot);
            if (!item) continue;
            item->ReplaceItemTargetLocalPosition(kUp * height);
            // This group does not require a height, unlike the sort's; an item without one is
            // placed but lifts nothing above it.
            if (item->hasItemStackHeight()) height += item->itemStackHeight().value;
        }
    }
}

}  // namespace Game
