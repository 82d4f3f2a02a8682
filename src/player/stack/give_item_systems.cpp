/*
 * Hands items from the player's stack to waiting clients. The measure finds a client within reach
 * and puts its hash on the player as a request; the reaction takes the request off, looks up the
 * client and a fitting item, and Give turns that item from a carried one into one flying to the
 * client. Give also lowers the count and asks for a sort, which the stack systems act on. The
 * request component shuts the player out of the measure until it is removed.
 */
#include "player/stack/give_item_systems.h"

#include <glm/geometric.hpp>

#include "core/debug/game_tools.h"
#include "player/stack/item_flight.h"

namespace Game {
namespace {

// Where a client takes an item: 0.88 m above its feet.
const glm::vec3 kClientHand(0.0f, 0.88f, 0.0f);

}  // namespace

PlayerWithItemsDistanceToClientMeasureSystem::PlayerWithItemsDistanceToClientMeasureSystem(
    GameContext& gameContext)
    : _players(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Player, GameComponentsLookup::ItemsStackCount,
                              GameComponentsLookup::RoomIndex})
              .NoneOf({GameComponentsLookup::GiveItemToClient}))),
      _clients(
          gameContext.GetGroup(GameMatcher::AllOf({GameComponentsLookup::Client,
                                                   GameComponentsLookup::ClientStateWaitForItem,
                                                   GameComponentsLookup::RoomIndex})
                                   .NoneOf({GameComponentsLookup::ClientStateGettingItem}))) {}

void PlayerWithItemsDistanceToClientMeasureSystem::Execute() {
    for (ecs::Entity* entity : _players.Members()) {
        auto& player = static_cast<GameEntity&>(*entity);
        if (player.itemsStackCount().value == 0) continue;
        const std::optional<glm::vec3> position = WorldPosition(player);
        if (!position) continue;
        const int room = player.roomIndex().value;
        // A player without a radius component gets a reach of zero.
        const float radius = player.hasGiveItemRadius() ? player.giveItemRadius().value : 0.0f;
        for (ecs::Entity* clientEntity : _clients.Members()) {
            auto& client = static_cast<GameEntity&>(*clientEntity);
            // The request names the client by hash code, so a client that has none yet cannot be
            // chosen.
            if (client.roomIndex().value != room || !client.hasHashCode()) continue;
            const std::optional<glm::vec3> clientAt = WorldPosition(client);
            if (!clientAt || !GameTools::IsInRange(*position, *clientAt, radius)) continue;
            // The first client in range in the group's order is taken, not the nearest. The loop
            // ends here because a player carries one request at a time.
            player.AddGiveItemToClient(client.hashCode().value);
            break;
        }
    }
}

PlayerGiveItemToClientReactSystem::PlayerGiveItemToClientReactSystem(GameContext& gameContext,
                                                                     const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::GiveItemToClient().Added()),
      _clients(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Client, GameComponentsLookup::ItemsBoxHash}))),
      _items(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Item, GameComponentsLookup::ItemStackIndex,
           GameComponentsLookup::ItemsBoxHash, GameComponentsLookup::ByPlayer}))),
      _itemMoveSpeed(gameConfig.ItemMoveSpeed()) {}

void PlayerGiveItemToClientReactSystem::Execute(ecs::Entities<GameEntity> players) {
    for (GameEntity& player : players) {
        if (!player.hasGiveItemToClient()) continue;
        const int clientHash = player.giveItemToClient().clientHashCode;
        // Removed before the search, so a request that finds no client or no item still frees the
        // player to be measured again.
        player.RemoveGiveItemToClient();

        GameEntity* client = nullptr;
        for (ecs::Entity* entity : _clients.Members()) {
            auto& candidate = static_cast<GameEntity&>(*entity);
            if (candidate.hasHashCode() && candidate.hashCode().value == clientHash) {
                client = &candidate;
                break;
            }
        }
        // The client may have gone or lost its box since the request was made; the stack is then
        // left as it is.
        if (!client) continue;

        // The highest item of the box the client asks of; on a tie the first found.
        const int box = client->itemsBoxHash().value;
        GameEntity* item = nullptr;
        for (ecs::Entity* entity : _items.Members()) {
            auto& candidate = static_cast<GameEntity&>(*entity);
            if (candidate.itemsBoxHash().value != box) continue;
            // The highest slot wins among items of the right box: with that box in slots 1 and 4
            // and another box in slot 5, the item in slot 4 goes.
            if (!item || candidate.itemStackIndex().value > item->itemStackIndex().value)
                item = &candidate;
        }
        if (!item) continue;
        Give(player, *client, *item);
    }
}

// Expects an item still in the player's stack and a client with a transform and a hash code. The
// hash is assured by the search in Execute.
void PlayerGiveItemToClientReactSystem::Give(GameEntity& player, GameEntity& client,
                                             GameEntity& item) const {
    item.isMoveToClientHand(true);
    // An item still on its way to the hands stops that flight: one flight moves it.
    item.isMoveToPlayerHand(false);
    // The sort, the floating and the item search here all match on ByPlayer, so from now on none
    // of them places this item or gives it a second time.
    item.isByPlayer(false);
    const glm::vec3 from = LeaveStack(item);
    // If the client has no world position, the item's own start stands in for it, and the distance
    // below comes to the hand's height, 0.88.
    const glm::vec3 clientAt = WorldPosition(client).value_or(from);
    item.ReplaceItemTargetTransform(client.transform().value);
    item.ReplaceItemTargetPosition(kClientHand);
    // What is stored is distance divided by the configured speed, so it grows with the distance as
    // a travel time does: 3 m at a configured 6 gives 0.5.
    item.ReplaceItemMoveSpeed(glm::distance(from, clientAt + kClientHand) / _itemMoveSpeed);
    item.ReplaceClientId(client.hashCode().value);
    // The floating system may have left a place in the stack as the local target; it goes, since
    // the item now heads for the client.
    if (item.hasItemTargetLocalPosition()) item.RemoveItemTargetLocalPosition();

    // Takes the client out of the measure's group, which leaves out clients already getting an
    // item.
    client.isClientStateGettingItem(true);
    // Replacing the count wakes the hands observer, which clears the hands' state when the last
    // item goes from 1 to 0.
    player.ReplaceItemsStackCount(player.itemsStackCount().value - 1);
    // The item may have left from the middle, so the rest are renumbered and the gap in height is
    // closed.
    player.isSortItemsInHand(true);
}

}  // namespace Game
