/*
 * Runs the trash can drop as state held on the player: one component with the target and one with
 * the next due time. The measure system adds both, the process system sends the top item when the
 * time comes, and an abort flag raised by either makes a third system remove them. A sent item
 * loses its player mark and its stack index, so it is not picked twice. Clearing the hands goes
 * another way and destroys the entities instead of sending them.
 */
#include "player/stack/trash_can_systems.h"

#include <glm/geometric.hpp>

#include "core/platform/services.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "player/stack/carried_stack_systems.h"
#include "player/stack/item_flight.h"

namespace Game {
namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

}  // namespace

PlayerDistanceToTrashCanMeasureSystem::PlayerDistanceToTrashCanMeasureSystem(
    GameContext& gameContext)
    : _players(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Player, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::ItemsInHandsState}))),
      _trashCans(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::TrashCan, GameComponentsLookup::RoomIndex,
           GameComponentsLookup::Bounds, GameComponentsLookup::TrashCanDropPoint}))) {}

void PlayerDistanceToTrashCanMeasureSystem::Execute() {
    for (ecs::Entity* entity : _players.Members()) {
        auto& player = static_cast<GameEntity&>(*entity);
        const std::optional<glm::vec3> position = WorldPosition(player);
        if (!position) continue;
        const int room = player.roomIndex().value;

        // Only the first can of the room counts.
        GameEntity* can = nullptr;
        for (ecs::Entity* candidate : _trashCans.Members()) {
            if (static_cast<GameEntity&>(*candidate).roomIndex().value == room) {
                can = static_cast<GameEntity*>(candidate);
                break;
            }
        }
        if (!can) continue;

        const bool inside = can->bounds().value.ContainsOnGround(*position);
        // Comes before the check of the hands, so the flag also follows a player who carries
        // nothing. It is written only when it differs.
        if (inside != can->isPlayerInsideDetectionArea()) can->isPlayerInsideDetectionArea(inside);
        // With empty hands a drop is neither started nor stopped here; a running one is ended by
        // the process system when its next item falls due.
        if (!player.itemsInHandsState().value) continue;

        // A drop already running is left alone, so standing on does not reset its due time.
        if (can->isPlayerInsideDetectionArea() && player.isStopped() &&
            !player.hasPlayerDropAllItemsInHandProcess() && can->hasTransform()) {
            player.AddPlayerDropAllItemsInHandProcess(can->transform().value,
                                                      can->trashCanDropPoint().value);
            // A point in time, not a duration. Set to the present, it makes the first item due at
            // once, since the process system skips only times later than its own.
            player.AddPlayerDropAllItemsInHandDelay(Platform::Time().timeSinceStart());
        }
        // Any movement ends the drop, even a step that stays inside the box.
        if (!player.isStopped() && player.hasPlayerDropAllItemsInHandProcess())
            player.isPlayerAbortDropAllItems(true);
    }
}

PlayerDropAllItemsInHandProcessSystem::PlayerDropAllItemsInHandProcessSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : _players(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Player, GameComponentsLookup::ItemsInHandsState,
                              GameComponentsLookup::PlayerDropItemDelay,
                              GameComponentsLookup::PlayerDropAllItemsInHandDelay,
                              GameComponentsLookup::PlayerDropAllItemsInHandProcess}))),
      _items(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Item, GameComponentsLookup::ByPlayer,
           GameComponentsLookup::ItemStackIndex, GameComponentsLookup::ItemStackHeight}))),
      _itemMoveSpeed(gameConfig.ItemMoveSpeed()) {}

void PlayerDropAllItemsInHandProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _players.Members()) {
        auto& player = static_cast<GameEntity&>(*entity);
        if (player.playerDropAllItemsInHandDelay().value > now) continue;
        if (player.itemsInHandsState().value) {
            // Counted from now and not from the missed due time, so a late frame sends one item
            // without catching up: with a delay of 0.2, a due time of 5.0 reached at 5.3 makes the
            // next one 5.5.
            player.ReplacePlayerDropAllItemsInHandDelay(now + player.playerDropItemDelay().value);
            if (DropTopItem(player)) continue;
        }
        // Reached when the hands are empty or no item on the stack could be sent.
        player.isPlayerAbortDropAllItems(true);
    }
}

bool PlayerDropAllItemsInHandProcessSystem::DropTopItem(GameEntity& player) {
    // The highest index of 0 or above; on a tie the first found.
    GameEntity* top = nullptr;
    for (ecs::Entity* entity : _items.Members()) {
        auto& item = static_cast<GameEntity&>(*entity);
        const int index = item.itemStackIndex().value;
        if (index >= 0 && (!top || index > top->itemStackIndex().value)) top = &item;
    }
    if (!top) return false;

    const engine::ObjectRef canObject = player.playerDropAllItemsInHandProcess().transform;
    const glm::vec3 offset = player.playerDropAllItemsInHandProcess().localOffset;
    top->isMoveToTrashCan(true);
    // Takes the item out of the group searched above, so the next call finds the one below it.
    // This waits until the search is over, as it changes the group's members.
    top->isByPlayer(false);
    const float height = top->itemStackHeight().value;
    const glm::vec3 from = LeaveStack(*top);
    const engine::SceneObject* can = canObject.get();
    // Without the can's object the flight is as long as the offset itself. The offset is added as
    // it stands, not turned with the can.
    const glm::vec3 end = (can ? can->transform().position() : from) + offset;
    top->ReplaceItemTargetTransform(canObject);
    top->ReplaceItemTargetPosition(offset);
    // Holds distance divided by the configured speed, so a travel time: 6 units at a speed of 3
    // give 2.
    top->ReplaceItemMoveSpeed(glm::distance(from, end) / _itemMoveSpeed);
    player.ReplaceItemsStackCount(player.itemsStackCount().value - 1);
    // The stack's position sinks by the height of the item sent: from y 1.5, a height of 0.5
    // leaves 1.0.
    player.ReplaceItemsStackPosition(player.itemsStackPosition().value - kUp * height);
    return true;
}

PlayerAbortDropAllItemsReactSystem::PlayerAbortDropAllItemsReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::PlayerAbortDropAllItems().Added()) {}

void PlayerAbortDropAllItemsReactSystem::Execute(ecs::Entities<GameEntity> players) {
    for (GameEntity& player : players) {
        // Filter has made sure that both components are there to remove. Without them the player
        // leaves the process system's group, which stops the sending.
        player.RemovePlayerDropAllItemsInHandDelay();
        player.RemovePlayerDropAllItemsInHandProcess();
    }
}

PlayerClearHandsReactSystem::PlayerClearHandsReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::PlayerClearHands().Added()),
      // Carried wads go too: they were credited when taken, and left behind they would count
      // in the stack that has just been emptied.
      _items(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::ByPlayer, GameComponentsLookup::ItemStackIndex,
                              GameComponentsLookup::ItemStackHeight}))) {}

void PlayerClearHandsReactSystem::Execute(ecs::Entities<GameEntity> players) {
    for (GameEntity& player : players) {
        for (ecs::Entity* entity : _items.Members())
            if (IsItemOrWad(static_cast<GameEntity&>(*entity))) entity->Destroy();
        player.ReplaceItemsStackPosition(glm::vec3(0.0f));
        player.ReplaceItemsStackRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        player.ReplaceItemsStackCount(0);
        // This also ends a drop in progress: at its next due time the process system finds the
        // hands empty and raises the abort flag.
        player.ReplaceItemsInHandsState(false);
    }
}

}  // namespace Game
