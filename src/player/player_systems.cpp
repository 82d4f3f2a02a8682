/*
 * Puts the player's systems in their running order, and the constructor does nothing else.
 * Presence is measured first, then come steering, the room, money and the carried stack. Systems
 * hand work on through components that one writes and a later one reads, so moving a line can
 * delay an effect by a frame.
 */
#include "player/player_systems.h"

#include "player/character/player_character_initialize_system.h"
#include "player/movement/player_move_systems.h"
#include "player/presence/player_presence_systems.h"
#include "player/room/player_room_systems.h"
#include "player/stack/carried_stack_systems.h"
#include "player/stack/give_item_systems.h"
#include "player/stack/trash_can_systems.h"

namespace Game {

PlayerSystems::PlayerSystems(GameContext& gameContext, InputContext& inputContext,
                             const GameConfig& gameConfig) {
    Add<PlayerDistanceToServicePointOnSaleMeasureSystem>(gameContext);
    Add<PlayerDistanceToServicePointsGroupOnSaleMeasureSystem>(gameContext);
    Add<PlayerDistanceToRoomOnSaleMeasureSystem>(gameContext);
    Add<PlayerWithItemsDistanceToClientMeasureSystem>(gameContext);
    Add<PlayerDistanceToTrashCanMeasureSystem>(gameContext);
    Add<PlayerDistanceToAssistantHiringDeskMeasureSystem>(gameContext);
    Add<PlayerCharacterInitializeSystem>(gameContext, gameConfig);
    Add<PlayerGamePadMoveSystem>(gameContext);
    Add<PlayerEndMoveReactSystem>(inputContext, gameContext);
    Add<PlayerMoveObserverSystem>(gameContext);
    Add<PlayerSetAtRoomPointSystem>(gameContext);
    // Raises PlayerClearHands on a room change, so it stands before the system that reacts to that
    // flag.
    Add<PlayerRoomIndexReactSystem>(gameContext);
    Add<PlayerFirstPickUpMoneyReactSystem>(gameContext);
    Add<PlayerPickUpMoneyObserverSystem>(gameContext);
    Add<PlayerClearHandsReactSystem>(gameContext);
    // Lowers the stack count and asks for a sort, so the hands observer, the sort and the floating
    // below it work on the stack as the gift left it.
    Add<PlayerGiveItemToClientReactSystem>(gameContext, gameConfig);
    Add<PlayerItemsInHandObserverSystem>(gameContext);
    Add<PlayerItemsInHandSortReactSystem>(gameContext);
    Add<PlayerDropAllItemsInHandProcessSystem>(gameContext, gameConfig);
    Add<PlayerAbortDropAllItemsReactSystem>(gameContext);
    Add<PlayerItemsStackFloatingSystem>(gameContext, gameConfig);
    Add<PlayerIdlenessSystem>(gameContext);
}

}  // namespace Game
