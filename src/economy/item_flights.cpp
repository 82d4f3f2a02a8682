/*
 * Moves items along a curve into the hands of players, assistants and clients or into the trash
 * can. The four flight systems differ in the flag that selects their items and in what they do on
 * landing; StepCurvedFlight moves an item by one frame and reports arrival, and SettleInSlot fixes
 * it to a hand. The item itself holds the state of its flight: start, straight-line point, speed
 * and target. Two further systems let carried items glide to new slots and cut short flights to
 * the player.
 */
#include "economy/item_flights.h"

#include <glm/geometric.hpp>

#include "core/debug/game_tools.h"
#include "core/platform/services.h"
#include "economy/money_motion.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace Game {
namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// The share of the way after which a flight has arrived.
constexpr float kArrival = 0.9f;

// The matcher lists each component that StepCurvedFlight reads without asking, so an item in the
// group can be stepped directly; `flag` tells which flight it is on.
ecs::Group& FlightGroup(GameContext& gameContext, int flag) {
    return gameContext.GetGroup(GameMatcher::AllOf(
        {GameComponentsLookup::Item, flag, GameComponentsLookup::ItemVirtualMovePosition,
         GameComponentsLookup::ItemSpawnPosition, GameComponentsLookup::ItemMoveSpeed,
         GameComponentsLookup::ItemTargetTransform, GameComponentsLookup::ItemTargetPosition}));
}

CurveHandle HandleOf(const GameConfig& gameConfig) {
    return CurveHandle{gameConfig.CurveHandleWidthRatio(), gameConfig.CurveHandleHeightRatio()};
}

engine::SceneObject* Target(const GameEntity& entity) {
    return entity.itemTargetTransform().value.get();
}

}  // namespace

// Keeps two points: one runs straight at the item's speed and measures progress, the other is
// shown on a Bezier curve at that progress. Returns true on arrival but ends nothing: the caller
// has to destroy the entity or clear its flag, or it would arrive again next frame.
bool StepCurvedFlight(GameEntity& entity, float frameTime, const CurveHandle& handle) {
    const glm::vec3 start = entity.itemSpawnPosition().value;
    const glm::vec3 straight = entity.itemVirtualMovePosition().value;
    // The end follows a moving target; once the target is gone the flight ends where it was
    // last seen (or, never seen, where the item is). An item keeps the last end seen in the
    // straight flight's target point, which it otherwise never uses; a wad flying into the hand
    // uses that point for its spend flight, and its target, the player, never goes.
    const bool remember = entity.isItem();
    glm::vec3 end;
    if (const engine::SceneObject* target = Target(entity)) {
        // The slot offset is added along the world axes; the target's rotation plays no part until
        // SettleInSlot hangs the entity on it.
        end = target->transform().position() + entity.itemTargetPosition().value;
        if (remember) entity.ReplaceWadOfMoneyTargetPosition(end);
    } else if (remember && entity.hasWadOfMoneyTargetPosition()) {
        end = entity.wadOfMoneyTargetPosition().value;
    } else {
        end = entity.hasPosition() ? entity.position().value : straight;
        if (remember) entity.ReplaceWadOfMoneyTargetPosition(end);
    }

    // Measured to the end as it is now, so a moving target changes the length. From 0 to 10 with
    // the straight point at 4, progress is 1 - 6/10 = 0.4.
    const float total = glm::distance(start, end);
    if (total <= 0.0f) {
        // A flight of no length has nothing to travel: it arrives at once.
        entity.ReplaceItemVirtualMovePosition(end);
        entity.ReplacePosition(end);
        return true;
    }
    // The progress is taken before this frame's step.
    const float progress = 1.0f - glm::distance(end, straight) / total;
    const glm::vec3 moved = StraightStep(straight, end, entity.itemMoveSpeed().value * frameTime);
    const glm::vec3 rest = end - moved;
    // The curve's middle point lies ahead of the straight point and is raised. With that point at
    // (4,0,0), the end at (10,0,0) and both ratios 0.5, the rest is 6 long and the bend is
    // (7,3,0); as the rest shrinks, the bend closes in on the end.
    const glm::vec3 bend =
        moved + rest * handle.widthRatio + kUp * glm::length(rest) * handle.heightRatio;
    entity.ReplaceItemVirtualMovePosition(moved);
    entity.ReplacePosition(GameTools::QuadraticBezierCurvePoint(start, bend, end, progress));
    // Since progress is from before the step, an entity at 0.85 whose step reaches the end still
    // reports false and arrives one frame later.
    return progress >= kArrival;
}

void SettleInSlot(GameEntity& entity) {
    const glm::vec3 slot = entity.itemTargetPosition().value;
    if (engine::SceneObject* target = Target(entity)) {
        engine::SceneObject* object =
            entity.hasTransform() ? entity.transform().value.get() : nullptr;
        if (object != nullptr) {
            object->transform().SetParent(&target->transform(), true);
            object->transform().localPosition(slot);
        }
    }
    entity.ReplaceLocalPosition(slot);
    // The flight's last world position would be applied after the slot and move the entity
    // out of it: in the hand only the local position places it.
    if (entity.hasPosition()) entity.RemovePosition();
    // The next flight sees its own target afresh.
    if (entity.isItem() && entity.hasWadOfMoneyTargetPosition())
        entity.RemoveWadOfMoneyTargetPosition();
}

ItemMoveMoveToPlayerHandProcessSystem::ItemMoveMoveToPlayerHandProcessSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : _items(FlightGroup(gameContext, GameComponentsLookup::MoveToPlayerHand)),
      _handle(HandleOf(gameConfig)) {}

void ItemMoveMoveToPlayerHandProcessSystem::Execute() {
    const float frameTime = Platform::Time().deltaTime();
    for (ecs::Entity* entity : _items.Members()) {
        auto& item = static_cast<GameEntity&>(*entity);
        if (!StepCurvedFlight(item, frameTime, _handle)) continue;
        if (const engine::SceneObject* hand = Target(item))
            item.ReplaceRotation(hand->transform().rotation());
        SettleInSlot(item);
        // SettleInSlot leaves the target position in place, so it can still be read here as the
        // hold position.
        item.ReplaceItemLocalHoldPosition(item.itemTargetPosition().value);
        item.isMoveToPlayerHand(false);
    }
}

ItemMoveMoveToAssistantHandProcessSystem::ItemMoveMoveToAssistantHandProcessSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : _items(FlightGroup(gameContext, GameComponentsLookup::MoveToAssistantHand)),
      _handle(HandleOf(gameConfig)) {}

void ItemMoveMoveToAssistantHandProcessSystem::Execute() {
    const float frameTime = Platform::Time().deltaTime();
    for (ecs::Entity* entity : _items.Members()) {
        auto& item = static_cast<GameEntity&>(*entity);
        if (!StepCurvedFlight(item, frameTime, _handle)) continue;
        // An assistant's item takes neither the hand's rotation nor a hold position; clearing the
        // flag ends the flight.
        SettleInSlot(item);
        item.isMoveToAssistantHand(false);
    }
}

ItemMoveMoveToClientHandProcessSystem::ItemMoveMoveToClientHandProcessSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _items(FlightGroup(gameContext, GameComponentsLookup::MoveToClientHand)),
      _handle(HandleOf(gameConfig)) {}

void ItemMoveMoveToClientHandProcessSystem::Execute() {
    const float frameTime = Platform::Time().deltaTime();
    for (ecs::Entity* entity : _items.Members()) {
        auto& item = static_cast<GameEntity&>(*entity);
        if (!StepCurvedFlight(item, frameTime, _handle)) continue;
        // The client may be gone by now; the item is destroyed either way, after its client id has
        // been read.
        if (item.hasClientId())
            if (GameEntity* client = GetEntityWithHashCode(_gameContext, item.clientId().value))
                client->isClientGotItem(true);
        item.Destroy();
    }
}

ItemMoveMoveToTrashCanProcessSystem::ItemMoveMoveToTrashCanProcessSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : _items(FlightGroup(gameContext, GameComponentsLookup::MoveToTrashCan)),
      _handle(HandleOf(gameConfig)) {}

void ItemMoveMoveToTrashCanProcessSystem::Execute() {
    const float frameTime = Platform::Time().deltaTime();
    for (ecs::Entity* entity : _items.Members()) {
        auto& item = static_cast<GameEntity&>(*entity);
        // Dropping gives nothing back: the item is simply gone.
        if (StepCurvedFlight(item, frameTime, _handle)) item.Destroy();
    }
}

ItemInStackFloatingProcessSystem::ItemInStackFloatingProcessSystem(GameContext& gameContext,
                                                                   const GameConfig& gameConfig)
    : _items(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Item, GameComponentsLookup::LocalPosition,
           GameComponentsLookup::ItemTargetLocalPosition, GameComponentsLookup::ByPlayer}))),
      _itemStackFloatingSpeed(gameConfig.ItemStackFloatingSpeed()) {}

void ItemInStackFloatingProcessSystem::Execute() {
    // Speed times frame time gives the distance for this frame: 4 units a second over 0.05 s is
    // 0.2.
    const float step = _itemStackFloatingSpeed * Platform::Time().deltaTime();
    for (ecs::Entity* entity : _items.Members()) {
        auto& item = static_cast<GameEntity&>(*entity);
        const glm::vec3 at = item.localPosition().value;
        const glm::vec3 slot = item.itemTargetLocalPosition().value;
        const glm::vec3 left = slot - at;
        // An item already in its slot is left alone, so its position component is not replaced
        // each frame for nothing.
        if (glm::dot(left, left) > 0.0f) item.ReplaceLocalPosition(StraightStep(at, slot, step));
    }
}

AbortMoveItemToPlayerHandReactSystem::AbortMoveItemToPlayerHandReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::Stopped().Removed()),
      _items(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Item, GameComponentsLookup::ItemTargetTransform,
           GameComponentsLookup::ItemTargetPosition, GameComponentsLookup::ByPlayer,
           GameComponentsLookup::MoveToPlayerHand}))) {}

// The list of players serves only as a trigger: once one loses Stopped, the items still flying to
// the player's hand are put at their slots at once.
void AbortMoveItemToPlayerHandReactSystem::Execute(ecs::Entities<GameEntity> players) {
    if (players.empty()) return;
    for (ecs::Entity* entity : _items.Members()) {
        auto& item = static_cast<GameEntity&>(*entity);
        engine::SceneObject* hand = Target(item);
        if (hand == nullptr) continue;
        // The slot along the world axes, as the flight would have ended there.
        const glm::vec3 slot = hand->transform().position() + item.itemTargetPosition().value;
        item.ReplacePosition(slot);
        if (item.hasTransform())
            if (engine::SceneObject* object = item.transform().value.get())
                object->transform().SetParent(&hand->transform(), true);
        // Both are needed by the group of the flight to the player, so removing them stops it
        // although MoveToPlayerHand stays set.
        item.RemoveItemTargetTransform();
        item.RemoveItemTargetPosition();
    }
}

}  // namespace Game
