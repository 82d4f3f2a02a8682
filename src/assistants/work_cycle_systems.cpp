/*
 * Drives assistants round a loop: wait, look for a client's box, walk there, begin picking up,
 * look for a client to serve, walk to them, and wait again when there is nobody. Most of the state
 * is held in flag components: a system that reacts to an added flag does that step and often
 * raises the next flag, while polling systems watch delays and distances. Assistant and client are
 * tied by storing each other's hash code, with 0 for nobody, and both searches pass over clients
 * who are already taken.
 */
#include "assistants/work_cycle_systems.h"

#include "assistants/assistant_walker.h"
#include "assistants/hiring_system.h"
#include "core/platform/services.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace Game {
namespace {

// Seconds of each of the two waits.
constexpr float kWait = 1.0f;

// Metres between neighbouring places at a box: an assistant's width (two 0.3 m radii) and a
// little air, so two side by side neither touch nor leave a gap a third would squeeze into.
constexpr float kPlaceSpacing = 0.65f;
// Places in a row along the box's side: the spot and one each side, as wide as the box and a
// little more, so a row stays clear of the next box along the wall (two metres on).
constexpr int kPlacesPerRow = 3;

// The one clock for this code. Delays are stored as the moment they end, so a check is a plain
// comparison with this value.
float Now() {
    return Platform::Time().timeSinceStart();
}

// A missing AssistantId and a zero one mean the same: nobody has taken this client.
bool Unreserved(const GameEntity& client) {
    return !client.hasAssistantId() || client.assistantId().value == 0;
}

// Writes both halves of the tie together. The assistant needs the client's hash to walk to them,
// and the client needs the assistant's so that other assistants pass them by.
void Reserve(GameEntity& assistant, GameEntity& client) {
    assistant.ReplaceClientId(client.hashCode().value);
    client.ReplaceAssistantId(assistant.hashCode().value);
}

}  // namespace

// The waiting flag alone is not enough: a client who has been given the item, or is just being
// given it, must not draw another assistant. Both searches and the check on a kept client use this
// one test.
bool StillWaits(const GameEntity& client) {
    return client.isEnabled() && client.isClient() && client.isClientStateWaitForItem() &&
           !client.isClientGotItem() && !client.isClientStateGettingItem();
}

// Spreads assistants round a box so that they do not share one point. Index 0 is the spot itself;
// index 4 is row 1, column 1, so it stands 0.65 m to the negative side and 0.65 m back. A negative
// index counts as 0, and there is no upper limit: rows go on backwards.
glm::vec3 ItemsBoxPlace(glm::vec3 spot, glm::quat rotation, int index) {
    if (index < 0) index = 0;
    const int row = index / kPlacesPerRow;
    const int column = index % kPlacesPerRow;
    // Columns 0, 1, 2 stand at 0, -1, +1 spacings along the side.
    const float along = column == 0 ? 0.0f : (column == 1 ? -1.0f : 1.0f);
    glm::vec3 side = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 back = rotation * glm::vec3(0.0f, 0.0f, -1.0f);
    // The offsets are flattened so that each place keeps the spot's height even if the box's
    // rotation is tilted.
    side.y = 0.0f;
    back.y = 0.0f;
    return spot + kPlaceSpacing * (along * side + float(row) * back);
}

AssistantStateWaitNextFindItemReactSystem::AssistantStateWaitNextFindItemReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::AssistantStateWaitNextFindItem().Added()),
      _spawnZones(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::AssistantSpawnZone,
                              GameComponentsLookup::RoomIndex, GameComponentsLookup::Bounds}))) {}

// Starts the pause and sends the assistant off to a random point of its room's spawn zone
// meanwhile. An assistant without a room counts as room 0, and if no point is found the
// destination is the world origin.
void AssistantStateWaitNextFindItemReactSystem::Execute(ecs::Entities<GameEntity> assistants) {
    for (GameEntity& assistant : assistants) {
        assistant.ReplaceDelay(Now() + kWait);
        const int room = assistant.hasRoomIndex() ? assistant.roomIndex().value : 0;
        assistant.ReplaceNavigationDestinationPosition(
            RandomPointOfSpawnZone(_spawnZones, room).value_or(glm::vec3(0.0f)));
    }
}

AssistantStateWaitNextFindItemSystem::AssistantStateWaitNextFindItemSystem(GameContext& gameContext)
    : _assistants(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Assistant, GameComponentsLookup::AssistantStateWaitNextFindItem,
           GameComponentsLookup::Delay}))) {}

// Ends the pause that the system above began. Membership requires Delay, so an assistant whose
// flag is up but whose delay is not yet set is left alone, and delay() can be read without a
// check.
void AssistantStateWaitNextFindItemSystem::Execute() {
    for (ecs::Entity* entity : _assistants.Members()) {
        auto& assistant = static_cast<GameEntity&>(*entity);
        if (Now() < assistant.delay().value) continue;
        assistant.RemoveDelay();
        assistant.isAssistantStateWaitNextFindItem(false);
        assistant.isAssistantStateFindItem(true);
    }
}

AssistantStateFindItemReactSystem::AssistantStateFindItemReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::AssistantStateFindItem().Added()),
      _clients(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Client, GameComponentsLookup::RoomIndex,
           GameComponentsLookup::ClientStateWaitForItem, GameComponentsLookup::ItemsBoxHash}))),
      _boxes(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::ItemsBox, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::ItemsBoxAssistantPosition,
                              GameComponentsLookup::ItemsBoxAssistantRotation}))),
      _assistants(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Assistant, GameComponentsLookup::RoomIndex}))) {
}

// Counts the assistants in the room with a lower hash code, which gives each a different place at
// a box. With hash codes 12, 15 and 20 in one room the ranks are 0, 1 and 2. The comparison is
// strict, so the assistant does not count itself.
int AssistantStateFindItemReactSystem::RankInRoom(const GameEntity& assistant) {
    // Hash codes grow with every object made, so the lower one was hired first.
    if (!assistant.hasHashCode()) return 0;
    const int room = assistant.roomIndex().value;
    const int own = assistant.hashCode().value;
    int rank = 0;
    for (ecs::Entity* entity : _assistants.Members()) {
        const auto& other = static_cast<const GameEntity&>(*entity);
        if (other.roomIndex().value == room && other.hasHashCode() && other.hashCode().value < own)
            ++rank;
    }
    return rank;
}

void AssistantStateFindItemReactSystem::Execute(ecs::Entities<GameEntity> assistants) {
    for (GameEntity& assistant : assistants) {
        // The flag may have been taken down between its being added and this run; such an
        // assistant is no longer looking.
        if (!assistant.isAssistantStateFindItem()) continue;
        assistant.isAssistantStateFindItem(false);
        // A full stack leaves no room for another item, so the box is skipped and the assistant
        // turns to finding a client after a pause.
        if (assistant.itemsStackCount().value >= assistant.itemsStackMax().value) {
            assistant.isAssistantStateWaitNextFindClient(true);
            continue;
        }
        const int room = assistant.roomIndex().value;
        GameEntity* client = nullptr;
        // Takes the first suitable client in group order. VIPs and waiting times play no part
        // here; they are weighed in GetClient, when goods are matched to a client.
        for (ecs::Entity* entity : _clients.Members()) {
            auto& candidate = static_cast<GameEntity&>(*entity);
            if (candidate.roomIndex().value == room && Unreserved(candidate) &&
                candidate.hasHashCode() && StillWaits(candidate)) {
                client = &candidate;
                break;
            }
        }
        // Nobody new to fetch for, but a client may still be tied to this assistant or goods may
        // be in hand, so the delivery search decides. If that finds nothing either, it leads back
        // to the pause.
        if (!client) {
            assistant.isAssistantStateFindClient(true);
            continue;
        }
        const int box = client->itemsBoxHash().value;
        // Kept as the destination if no box in the room has the client's box hash: the assistant
        // then stays where it is.
        glm::vec3 destination = CurrentPosition(assistant);
        const int rank = RankInRoom(assistant);
        for (ecs::Entity* entity : _boxes.Members()) {
            auto& candidate = static_cast<GameEntity&>(*entity);
            if (candidate.roomIndex().value == room && candidate.hasHashCode() &&
                candidate.hashCode().value == box) {
                destination = ItemsBoxPlace(candidate.itemsBoxAssistantPosition().value,
                                            candidate.itemsBoxAssistantRotation().value, rank);
                break;
            }
        }
        // An assistant that carries items and already has a client keeps that client. The one
        // found here then serves only to choose the box.
        if (assistant.itemsStackCount().value == 0 || assistant.clientId().value == 0)
            Reserve(assistant, *client);
        // Destination and box hash are in place before the walking flag goes up, because
        // AssistantDistanceToItemsBoxMeasureSystem measures against this destination and its group
        // requires the hash.
        assistant.ReplaceNavigationDestinationPosition(destination);
        assistant.ReplaceItemsBoxHash(box);
        assistant.isAssistantStateGoToItemsBox(true);
    }
}

AssistantDistanceToItemsBoxMeasureSystem::AssistantDistanceToItemsBoxMeasureSystem(
    GameContext& gameContext)
    : _assistants(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Assistant, GameComponentsLookup::NavigationAgent,
           GameComponentsLookup::ItemsBoxHash, GameComponentsLookup::TimeToPickupItem,
           GameComponentsLookup::AssistantStateGoToItemsBox}))) {}

// Watches walkers on their way to a box and switches them to picking up on arrival. The
// destination is not part of the group, hence the check for it first.
void AssistantDistanceToItemsBoxMeasureSystem::Execute() {
    for (ecs::Entity* entity : _assistants.Members()) {
        auto& assistant = static_cast<GameEntity&>(*entity);
        if (!assistant.hasNavigationDestinationPosition()) continue;
        const Walker* walker = assistant.navigationAgent().value.get();
        if (!ReachedDestination(walker, CurrentPosition(assistant),
                                assistant.navigationDestinationPosition().value,
                                ArrivalDistance(walker)))
            continue;
        assistant.isAssistantStateGoToItemsBox(false);
        assistant.isAssistantStatePickupItems(true);
        // Stored as a clock time, like the delays: with a pickup time of 0.5 s and arrival at
        // 20.0, the next item is due at 20.5.
        assistant.ReplaceAssistantWaitPickupNextItem(assistant.timeToPickupItem().value + Now());
    }
}

// Clients here must have an AssistantId component, which lets GetClient read it unchecked; a
// client reserved earlier has one from Reserve.
AssistantFindClientReactiveSystem::AssistantFindClientReactiveSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::AssistantStateFindClient().Added()),
      _clients(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Client, GameComponentsLookup::RoomIndex,
           GameComponentsLookup::ItemsBoxHash, GameComponentsLookup::ClientStateWaitForItem,
           GameComponentsLookup::AssistantId}))),
      _items(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Item, GameComponentsLookup::ItemsBoxHash,
           GameComponentsLookup::ByAssistant, GameComponentsLookup::AssistantId}))) {}

// Picks a free client of this room and box, or null if there is none. Take clients in this order:
// ordinary since 5, VIP since 3, ordinary since 8, VIP since 4. The first is chosen, the VIP of 3
// replaces it, the ordinary 8 is passed over, and the VIP of 4 wins as the later of the two VIPs.
GameEntity* AssistantFindClientReactiveSystem::GetClient(int roomIndex, int itemsBoxId) {
    GameEntity* choice = nullptr;
    bool vip = false;
    float latest = 0.0f;
    for (ecs::Entity* entity : _clients.Members()) {
        auto& client = static_cast<GameEntity&>(*entity);
        if (client.roomIndex().value != roomIndex || client.assistantId().value != 0 ||
            client.itemsBoxHash().value != itemsBoxId || !client.hasHashCode() ||
            !StillWaits(client))
            continue;
        // Without a request time a client counts as waiting since 0. It can still be chosen, but
        // gives way to one of the same kind with a later time.
        const float since = client.hasClientRequestItem() ? client.clientRequestItem().time : 0.0f;
        if (client.isVipClient() && !vip) {
            // The first VIP wins over whatever came before; from now on only VIPs count.
            vip = true;
            choice = &client;
            latest = since;
            continue;
        }
        if (vip && !client.isVipClient()) continue;
        // Of the same kind, the one who began waiting last; of equal times, the first.
        if (!choice || since > latest) {
            choice = &client;
            latest = since;
        }
    }
    return choice;
}

void AssistantFindClientReactiveSystem::Execute(ecs::Entities<GameEntity> assistants) {
    for (GameEntity& assistant : assistants) {
        if (!assistant.isAssistantStateFindClient()) continue;
        assistant.isAssistantStateFindClient(false);
        // A client already tied to the assistant comes first, as long as they still wait. Looking
        // for them in the group, not just trusting the stored hash, catches clients who have left
        // or been served.
        if (assistant.clientId().value != 0) {
            bool waiting = false;
            for (ecs::Entity* entity : _clients.Members()) {
                auto& client = static_cast<GameEntity&>(*entity);
                if (client.hasHashCode() && client.hashCode().value == assistant.clientId().value &&
                    StillWaits(client)) {
                    waiting = true;
                    break;
                }
            }
            if (waiting) {
                assistant.isAssistantStateGoToClient(true);
                continue;
            }
            // Zero frees the assistant for another client, and lets
            // AssistantStateFindItemReactSystem reserve one on its next round.
            assistant.ReplaceClientId(0);
        }
        const int hash = assistant.hashCode().value;
        const int room = assistant.roomIndex().value;
        bool found = false;
        // The goods in hand decide who can be served: each item is tried with the clients of the
        // box it came from, and the first item that has a taker settles it. Items carried by other
        // assistants are passed over.
        for (ecs::Entity* entity : _items.Members()) {
            auto& item = static_cast<GameEntity&>(*entity);
            if (item.assistantId().value != hash) continue;
            GameEntity* client = GetClient(room, item.itemsBoxHash().value);
            if (!client) continue;
            assistant.isAssistantStateGoToClient(true);
            Reserve(assistant, *client);
            found = true;
            break;
        }
        // No client for anything in hand, or nothing in hand: the loop starts again with the pause
        // before the next item search.
        if (!found) assistant.isAssistantStateWaitNextFindItem(true);
    }
}

AssistantGoToClientReactSystem::AssistantGoToClientReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::AssistantStateGoToClient().Added()),
      _gameContext(gameContext) {}

void AssistantGoToClientReactSystem::Execute(ecs::Entities<GameEntity> assistants) {
    for (GameEntity& assistant : assistants) {
        // The visit to the box is over. Dropping the hash also takes the assistant out of the
        // group that measures the distance to a box.
        if (assistant.hasItemsBoxHash()) assistant.RemoveItemsBoxHash();
        // The target is found in steps: client, then service point, then the place where clients
        // wait. If a step is missing, the assistant keeps the destination it had.
        if (!assistant.hasClientId()) continue;
        GameEntity* client = GetEntityWithHashCode(_gameContext, assistant.clientId().value);
        if (!client || !client->hasServicePointHash()) continue;
        GameEntity* point = GetEntityWithHashCode(_gameContext, client->servicePointHash().value);
        if (!point || !point->hasServicePointClientWaitingPoint()) continue;
        if (engine::SceneObject* spot = point->servicePointClientWaitingPoint().value.get())
            assistant.ReplaceNavigationDestinationPosition(spot->transform().position());
    }
}

AssistantStateWaitNextFindClientReactSystem::AssistantStateWaitNextFindClientReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::AssistantStateWaitNextFindClient().Added()) {}

// Unlike the pause before an item search, this one sets no destination.
void AssistantStateWaitNextFindClientReactSystem::Execute(ecs::Entities<GameEntity> assistants) {
    for (GameEntity& assistant : assistants) assistant.ReplaceDelay(Now() + kWait);
}

AssistantStateWaitNextFindClientSystem::AssistantStateWaitNextFindClientSystem(
    GameContext& gameContext)
    : _assistants(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Assistant, GameComponentsLookup::AssistantStateWaitNextFindClient,
           GameComponentsLookup::Delay}))) {}

// The second pause ends as the first does, but leads to the client search. The delay goes before
// the next flag is raised, so no later wait starts with an old one.
void AssistantStateWaitNextFindClientSystem::Execute() {
    for (ecs::Entity* entity : _assistants.Members()) {
        auto& assistant = static_cast<GameEntity&>(*entity);
        if (Now() < assistant.delay().value) continue;
        assistant.RemoveDelay();
        assistant.isAssistantStateWaitNextFindClient(false);
        assistant.isAssistantStateFindClient(true);
    }
}

AssistantWaitClientSystem::AssistantWaitClientSystem(GameContext& gameContext)
    : _assistants(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Assistant, GameComponentsLookup::RoomIndex,
           GameComponentsLookup::AssistantState, GameComponentsLookup::Delay}))) {}

// This wait is told by the AssistantState value and not by a flag. The group takes in any state,
// so the value is checked before the delay is touched: the flag waits keep their time in the same
// Delay component.
void AssistantWaitClientSystem::Execute() {
    for (ecs::Entity* entity : _assistants.Members()) {
        auto& assistant = static_cast<GameEntity&>(*entity);
        if (assistant.assistantState().value != AssistantState::Wait) continue;
        if (Now() < assistant.delay().value) continue;
        assistant.RemoveDelay();
        assistant.ReplaceAssistantState(AssistantState::SearchClient);
    }
}

}  // namespace Game
