/*
 * Turns carriers waiting at item boxes into items on their way to the hands. On the player's side
 * the box keeps the time: stopping gives it a Delay, having that component is what makes it
 * charge, and moving or a full stack takes it away again. On the assistant's side the carrier
 * keeps the time, as the moment of its next pick-up, along with the hash code of its box. Both
 * sides meet in SpawnItemFromBox, which reads the carrier's count and next slot, so the stack may
 * grow only after the item is made.
 */
#include "economy/items_box_systems.h"

#include <stdexcept>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "core/platform/services.h"
#include "core/views/scene_helpers.h"
#include "economy/item_flights.h"
#include "economy/world_views.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/time/clock.h"
#include "player/entity_position.h"

namespace Game {
namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// glm's quaternion constructor takes w first, so this is no rotation at all.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Charging boxes and idle ones alike, since the system that starts the charging has to find boxes
// that have no Delay yet.
ecs::Group& Boxes(GameContext& gameContext) {
    return gameContext.GetGroup(
        GameMatcher::AllOf({GameComponentsLookup::ItemsBox, GameComponentsLookup::RoomIndex,
                            GameComponentsLookup::Bounds}));
}

// Adds one item to a carrier's stack: its count and the height of its next slot.
void GrowStack(GameEntity& carrier, float height) {
    // The two values must change together: the count is the index of the next item, the position
    // is where it goes. From a count of 2 and a height of 0.6, an item 0.3 high leaves 3 and 0.9.
    carrier.ReplaceItemsStackCount(carrier.itemsStackCount().value + 1);
    carrier.ReplaceItemsStackPosition(carrier.itemsStackPosition().value + kUp * height);
}

// Names the box in error messages, and still gives a usable text when the box has no transform or
// its scene object is gone.
std::string NameOf(const GameEntity& box) {
    const engine::SceneObject* object = box.hasTransform() ? box.transform().value.get() : nullptr;
    return object ? object->path() : std::string("an item box");
}

}  // namespace

ItemsBoxSystems::ItemsBoxSystems(GameContext& gameContext, const GameConfig& gameConfig) {
    Add<RequestPickupItemsByPlayerReactSystem>(gameContext);
    Add<AbortPickupItemsByPlayerReactSystem>(gameContext);
    Add<RequestItemByPlayerProcessSystem>(gameContext, gameConfig);
    Add<ItemsBoxObserveStackCountAtPlayerSystem>(gameContext);
    Add<RequestItemByAssistantProcessSystem>(gameContext, gameConfig);
    Add<ItemMoveMoveToPlayerHandProcessSystem>(gameContext, gameConfig);
    Add<ItemMoveMoveToAssistantHandProcessSystem>(gameContext, gameConfig);
    Add<ItemMoveMoveToClientHandProcessSystem>(gameContext, gameConfig);
    Add<ItemMoveMoveToTrashCanProcessSystem>(gameContext, gameConfig);
    Add<ItemInStackFloatingProcessSystem>(gameContext, gameConfig);
}

// Leaves the carrier's stack as it was: the caller passes the returned height to GrowStack. The
// carrier needs its stack transform, position and count, and a hash code too unless it is a
// player. A box without a prefab or spawn point throws before anything is created.
float SpawnItemFromBox(GameContext& gameContext, GameEntity& box, GameEntity& carrier,
                       float itemMoveSpeed) {
    const engine::SceneObject* spawnPoint = box.itemsBoxSpawnItemPoint().value.get();
    const engine::TemplateRef& prefab = box.itemPrefab().value;
    if (spawnPoint == nullptr || !prefab)
        throw std::logic_error(fmt::format("{}: ItemsBox has no item or spawn point", NameOf(box)));
    engine::SceneObject* parent = nullptr;
    // Without a spawn parent the item is instantiated with a null parent.
    if (engine::Transform* spawnParent = SpawnStack::SpawnParent()) parent = &spawnParent->object();
    engine::SceneObject& object = Platform::Scene().Instantiate(*prefab, parent);
    object.transform().position(spawnPoint->transform().position());
    object.transform().rotation(kIdentity);
    auto* view = object.GetBehaviour<Item>();
    if (view == nullptr) {
        // The object is already in the scene here, so it is destroyed before the throw; otherwise
        // a failed spawn would leave it behind with no entity.
        Platform::Scene().Destroy(&object);
        throw std::logic_error(fmt::format("{}: ItemsBox.itemPrefab is not an item", NameOf(box)));
    }

    GameEntity& item = gameContext.CreateEntity();
    view->Init(item);
    // Whatever is not a player is handled as an assistant from here on.
    const bool byPlayer = carrier.isPlayer();
    const float height = view->Height();
    const glm::vec3 start = object.transform().position();
    const engine::ObjectRef hand = carrier.itemsStackTransform().value;
    const glm::vec3 slot = carrier.itemsStackPosition().value;
    const engine::SceneObject* handObject = hand.get();
    // The slot is added along the world axes, and a hand that is gone is replaced by the start.
    // The end serves only to set the speed below: 3 m away with an itemMoveSpeed of 0.5, the item
    // flies at 6 m per second.
    const glm::vec3 end = (handObject ? handObject->transform().position() : start) + slot;

    item.isItem(true);
    if (byPlayer) {
        item.isByPlayer(true);
        item.isMoveToPlayerHand(true);
    } else {
        item.isByAssistant(true);
        item.isMoveToAssistantHand(true);
    }
    item.AddItemType(box.itemType().value);
    item.AddRoomIndex(box.roomIndex().value);
    item.AddItemsBoxHash(box.hashCode().value);
    if (!byPlayer) item.AddAssistantId(carrier.hashCode().value);
    item.AddItemStackHeight(height);
    // The count before this item is added, so the first item in empty hands gets index 0.
    item.AddItemStackIndex(carrier.itemsStackCount().value);
    item.AddPosition(start);
    item.AddItemSpawnPosition(start);
    item.AddItemVirtualMovePosition(start);
    item.AddItemTargetTransform(hand);
    item.AddItemTargetPosition(slot);
    // So that the straight point reaches a target that stands still in itemMoveSpeed seconds.
    item.AddItemMoveSpeed(glm::distance(end, start) / itemMoveSpeed);
    // One view is registered under three interfaces, and each cast picks the base that its
    // listener component expects. The flights change the entity; the view is what hears of its
    // position, rotation and local position.
    item.AddPositionListener(static_cast<IPositionListener*>(view));
    item.AddRotationListener(static_cast<IRotationListener*>(view));
    item.AddLocalPositionListener(static_cast<ILocalPositionListener*>(view));
    return height;
}

RequestPickupItemsByPlayerReactSystem::RequestPickupItemsByPlayerReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::Stopped().Added()), _boxes(Boxes(gameContext)) {}

// Triggered by Stopped being added, so it runs at the moment of stopping and not in each frame of
// standing.
void RequestPickupItemsByPlayerReactSystem::Execute(ecs::Entities<GameEntity> players) {
    for (GameEntity& player : players) {
        if (player.itemsStackCount().value >= player.itemsStackMax().value) continue;
        const std::optional<glm::vec3> at = WorldPosition(player);
        if (!at) continue;
        _boxes.GetEntities(_buffer);
        // Every box whose area holds the player starts, not only the first.
        for (ecs::Entity* entity : _buffer) {
            auto& box = static_cast<GameEntity&>(*entity);
            if (box.roomIndex().value != player.roomIndex().value) continue;
            if (!box.bounds().value.ContainsOnGround(*at)) continue;
            // The Delay brings the box into the group that RequestItemByPlayerProcessSystem walks.
            // It starts from 0 even if the box was already charging, so a whole interval passes
            // before the first item.
            box.ReplaceDelay(0.0f);
            box.ReplaceItemsBoxProcessState(true);
            box.ReplaceItemsBoxProcess(0.0f);
        }
    }
}

AbortPickupItemsByPlayerReactSystem::AbortPickupItemsByPlayerReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::Stopped().Removed()),
      _boxes(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::ItemsBox, GameComponentsLookup::RoomIndex,
           GameComponentsLookup::Bounds, GameComponentsLookup::ItemsBoxProcess}))) {}

void AbortPickupItemsByPlayerReactSystem::Execute(ecs::Entities<GameEntity> players) {
    // Beyond this check the players are not looked at: a single one that moves resets the boxes of
    // every room.
    if (players.empty()) return;
    for (ecs::Entity* entity : _boxes.Members()) {
        auto& box = static_cast<GameEntity&>(*entity);
        // A full stack may have removed the Delay already. This group does not match on Delay, so
        // removing it leaves the group being walked unchanged.
        if (box.hasDelay()) box.RemoveDelay();
        box.ReplaceItemsBoxProcessState(false);
        // Set to 0 and not removed, which keeps the box in this group for the next reset.
        box.ReplaceItemsBoxProcess(0.0f);
    }
}

RequestItemByPlayerProcessSystem::RequestItemByPlayerProcessSystem(GameContext& gameContext,
                                                                   const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _boxes(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::ItemsBox, GameComponentsLookup::Delay,
           GameComponentsLookup::TimeToPickupItem, GameComponentsLookup::ItemPrefab}))),
      _players(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Player, GameComponentsLookup::ItemsStackTransform,
           GameComponentsLookup::ItemsStackPosition, GameComponentsLookup::ItemsStackCount,
           GameComponentsLookup::ItemsStackMax}))),
      _itemMoveSpeed(gameConfig.ItemMoveSpeed()) {}

// More than a test: on true it also changes the box. Losing its Delay drops the box from the group
// Execute is walking, and Execute returns straight after a true result.
bool RequestItemByPlayerProcessSystem::IsFullStack(int count, int max, GameEntity& box) {
    if (count < max) return false;
    if (box.hasDelay()) box.RemoveDelay();
    box.ReplaceItemsBoxProcess(1.0f);
    return true;
}

void RequestItemByPlayerProcessSystem::Execute() {
    const float frameTime = Platform::Time().deltaTime();
    for (ecs::Entity* entity : _boxes.Members()) {
        auto& box = static_cast<GameEntity&>(*entity);
        const float elapsed = box.delay().value + frameTime;
        const float interval = box.timeToPickupItem().value;
        // With an interval of 0.5, a delay of 0.25 and a frame of 0.125, elapsed is 0.375 and the
        // timer shows 0.75.
        if (elapsed < interval) {
            box.ReplaceDelay(elapsed);
            box.ReplaceItemsBoxProcess(elapsed / interval);
            continue;
        }
        // No place is checked here: that was settled when the box was started, and moving takes
        // its Delay away.
        for (ecs::Entity* playerEntity : _players.Members()) {
            auto& player = static_cast<GameEntity&>(*playerEntity);
            const int max = player.itemsStackMax().value;
            // A full stack ends the pass: no other player or box is served this frame.
            if (IsFullStack(player.itemsStackCount().value, max, box)) return;
            // The spawn is an argument, so it finishes before GrowStack runs and the item gets the
            // old count and slot.
            GrowStack(player, SpawnItemFromBox(_gameContext, box, player, _itemMoveSpeed));
            // Checked again so that the item that fills the hands also ends the charging. With a
            // maximum of 3 and a count of 2, the item gets index 2, the count becomes 3 and the
            // box stops in this same frame.
            if (IsFullStack(player.itemsStackCount().value, max, box)) return;
        }
        // The timer shows full in the frame of the item; the time beyond the interval is lost.
        box.ReplaceDelay(0.0f);
        box.ReplaceItemsBoxProcess(elapsed / interval);
    }
}

ItemsBoxObserveStackCountAtPlayerSystem::ItemsBoxObserveStackCountAtPlayerSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ItemsStackCount().Added()),
      _panels(gameContext.GetGroup(GameMatcher::ItemsBoxPersonalUI())) {}

// Writing a panel's ItemsStackCount touches the very component this system is triggered by; the
// filter accepts players alone, so the copies do not set it off again. The maximum is copied along
// whenever the count changes.
void ItemsBoxObserveStackCountAtPlayerSystem::Execute(ecs::Entities<GameEntity> players) {
    for (GameEntity& player : players) {
        for (ecs::Entity* entity : _panels.Members()) {
            auto& panel = static_cast<GameEntity&>(*entity);
            panel.ReplaceItemsStackCount(player.itemsStackCount().value);
            panel.ReplaceItemsStackMax(player.itemsStackMax().value);
        }
    }
}

RequestItemByAssistantProcessSystem::RequestItemByAssistantProcessSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _assistants(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Assistant, GameComponentsLookup::ItemsStackTransform,
           GameComponentsLookup::ItemsStackPosition, GameComponentsLookup::ItemsStackCount,
           GameComponentsLookup::ItemsStackMax, GameComponentsLookup::TimeToPickupItem,
           GameComponentsLookup::AssistantStatePickupItems,
           GameComponentsLookup::AssistantWaitPickupNextItem}))),
      _boxes(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::ItemsBox, GameComponentsLookup::ItemPrefab,
                              GameComponentsLookup::ItemsBoxSpawnItemPoint,
                              GameComponentsLookup::ItemType, GameComponentsLookup::RoomIndex}))),
      _itemMoveSpeed(gameConfig.ItemMoveSpeed()) {}

// Searches the group one by one. A box that has lost one of the group's components is not found
// either, so what is returned has the prefab and spawn point components that the spawn reads.
GameEntity* RequestItemByAssistantProcessSystem::GetItemsBoxEntity(int hash) {
    for (ecs::Entity* entity : _boxes.Members()) {
        auto& box = static_cast<GameEntity&>(*entity);
        if (box.hasHashCode() && box.hashCode().value == hash) return &box;
    }
    return nullptr;
}

void RequestItemByAssistantProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _assistants.Members()) {
        auto& assistant = static_cast<GameEntity&>(*entity);
        // The wait is a point in time to be reached, unlike a box's Delay, which counts up from 0.
        if (now < assistant.assistantWaitPickupNextItem().value) continue;
        // Both the state flag and the wait are part of the group's matcher, so an assistant that
        // has finished is no longer served here.
        const auto finish = [&assistant] {
            assistant.isAssistantStatePickupItems(false);
            assistant.RemoveAssistantWaitPickupNextItem();
            assistant.isAssistantStateFindClient(true);
        };
        if (assistant.itemsStackCount().value >= assistant.itemsStackMax().value) {
            finish();
            // Ends the pass for this frame; assistants further on in the group get their turn in a
            // later one.
            return;
        }
        // Counted from now and not from the moment that was due: due at 10, reached at 10.25 with
        // an interval of 2, the next item comes at 12.25.
        assistant.ReplaceAssistantWaitPickupNextItem(now + assistant.timeToPickupItem().value);
        GameEntity* box = assistant.hasItemsBoxHash()
                              ? GetItemsBoxEntity(assistant.itemsBoxHash().value)
                              : nullptr;
        if (box == nullptr) {
            // The box is gone: the pickup ends with what the hands hold.
            finish();
            continue;
        }
        GrowStack(assistant, SpawnItemFromBox(_gameContext, *box, assistant, _itemMoveSpeed));
        // Full hands send the assistant off at once, without waiting out another interval.
        if (assistant.itemsStackCount().value >= assistant.itemsStackMax().value) {
            finish();
            return;
        }
    }
}

}  // namespace Game
