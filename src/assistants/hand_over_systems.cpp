/*
 * Moves items from assistants to waiting clients and keeps each carried stack in order. The steps
 * pass work on through components: arrival turns the reserved ClientId into a GiveItemToClient
 * request, the request sends one item flying, and that lowers the count and asks for a sort. The
 * changed count then drives the in-hands flag, and the sort renumbers and places what is left.
 * Clients and assistants refer to each other by hash code, with 0 written when a link is let go.
 */
#include "assistants/hand_over_systems.h"

#include <glm/geometric.hpp>

#include "assistants/assistant_walker.h"
#include "assistants/work_cycle_systems.h"
#include "core/platform/services.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "player/stack/carried_stack_systems.h"
#include "player/stack/item_flight.h"

namespace Game {
namespace {

const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// Where a client takes an item: 0.88 m above its feet.
const glm::vec3 kClientHand(0.0f, 0.88f, 0.0f);

}  // namespace

ClientGotItemReactSystem::ClientGotItemReactSystem(GameContext& gameContext, const GameConfig&)
    : ReactiveSystem(gameContext, GameMatcher::ClientGotItem().Added()),
      _assistants(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Assistant, GameComponentsLookup::ClientId}))) {}

void ClientGotItemReactSystem::Execute(ecs::Entities<GameEntity> clients) {
    const float now = Platform::Time().timeSinceStart();
    for (GameEntity& client : clients) {
        // A client collected earlier may have been disabled since, and without a hash code no
        // reservation can be matched to it.
        if (!client.isEnabled() || !client.hasHashCode()) continue;
        const int hash = client.hashCode().value;
        for (ecs::Entity* entity : _assistants.Members()) {
            auto& assistant = static_cast<GameEntity&>(*entity);
            if (assistant.clientId().value != hash) continue;
            // Writing 0 instead of removing the component keeps the assistant matching
            // _assistants, whose members are being walked.
            assistant.ReplaceClientId(0);
            // An assistant that held the reservation without walking to the client loses only the
            // reservation; its state and destination stay.
            if (!assistant.isAssistantStateGoToClient()) continue;
            // Its own position as the destination ends the walk on the spot.
            assistant.ReplaceNavigationDestinationPosition(CurrentPosition(assistant));
            // Stored as a moment, not a length: at 12 s with a wait of 1.5 s it holds 13.5. Filter
            // has made sure that the wait exists.
            client.ReplaceClientWaitBeforeMeasureDistanceDelay(
                now + client.clientWaitBeforeMeasureDistance().value);
            assistant.isAssistantStateGoToClient(false);
            assistant.isAssistantStateWaitNextFindClient(true);
        }
    }
}

AssistantWithItemsDistanceToClientMeasureSystem::AssistantWithItemsDistanceToClientMeasureSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : _assistants(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Assistant, GameComponentsLookup::AssistantStateGoToClient,
           GameComponentsLookup::NavigationAgent, GameComponentsLookup::ClientId}))),
      _destinationToClient(gameConfig.AssistantDestinationToClient()) {}

void AssistantWithItemsDistanceToClientMeasureSystem::Execute() {
    for (ecs::Entity* entity : _assistants.Members()) {
        auto& assistant = static_cast<GameEntity&>(*entity);
        // Without a destination there is nothing to measure against, so the assistant keeps its
        // state.
        if (!assistant.hasNavigationDestinationPosition()) continue;
        if (!ReachedDestination(assistant.navigationAgent().value.get(), CurrentPosition(assistant),
                                assistant.navigationDestinationPosition().value,
                                _destinationToClient))
            continue;
        // Clearing this flag takes the assistant out of the group, so one arrival asks for one
        // hand-over.
        assistant.isAssistantStateGoToClient(false);
        assistant.isAssistantStateFindClient(true);
        // The request copies the client's hash before the next line clears it; the other way round
        // it would carry 0.
        assistant.ReplaceGiveItemToClient(assistant.clientId().value);
        assistant.ReplaceClientId(0);
    }
}

AssistantGiveItemToClientReactSystem::AssistantGiveItemToClientReactSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::GiveItemToClient().Added()),
      _clients(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Client, GameComponentsLookup::ItemsBoxHash}))),
      _items(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Item, GameComponentsLookup::ItemStackIndex,
                              GameComponentsLookup::ItemsBoxHash, GameComponentsLookup::ByAssistant,
                              GameComponentsLookup::AssistantId}))),
      _itemMoveSpeed(gameConfig.ItemMoveSpeed()) {}

// Gives null when no client with a box carries this hash. The hash is checked for first because
// the group does not require one.
GameEntity* AssistantGiveItemToClientReactSystem::GetClient(int hashCode) {
    for (ecs::Entity* entity : _clients.Members()) {
        auto& client = static_cast<GameEntity&>(*entity);
        if (client.hasHashCode() && client.hashCode().value == hashCode) return &client;
    }
    return nullptr;
}

// Finds the item with the highest stack index among this assistant's items of that box. With
// matches at 0 and 2 it gives the one at 2, even if an item of another box lies at 3; null if none
// matches.
GameEntity* AssistantGiveItemToClientReactSystem::GetItem(int itemsBoxHash, int assistantId) {
    GameEntity* top = nullptr;
    for (ecs::Entity* entity : _items.Members()) {
        auto& item = static_cast<GameEntity&>(*entity);
        if (item.itemsBoxHash().value != itemsBoxHash || item.assistantId().value != assistantId)
            continue;
        if (!top || item.itemStackIndex().value > top->itemStackIndex().value) top = &item;
    }
    return top;
}

void AssistantGiveItemToClientReactSystem::Execute(ecs::Entities<GameEntity> assistants) {
    for (GameEntity& assistant : assistants) {
        if (!assistant.hasGiveItemToClient()) continue;
        const int clientHash = assistant.giveItemToClient().clientHashCode;
        // Removed before any of the exits below, so a request is used up even when the hand-over
        // fails, and a new one counts as added again.
        assistant.RemoveGiveItemToClient();
        GameEntity* client = GetClient(clientHash);
        if (!client) continue;
        GameEntity* item = StillWaits(*client)
                               ? GetItem(client->itemsBoxHash().value, assistant.hashCode().value)
                               : nullptr;
        // The client's AssistantId is cleared only if it names this assistant; a claim held by
        // another one stays.
        if (!item) {
            // Nothing handed over: others may serve this client now.
            if (client->hasAssistantId() &&
                client->assistantId().value == assistant.hashCode().value)
                client->ReplaceAssistantId(0);
            continue;
        }
        Send(assistant, *client, *item);
    }
}

void AssistantGiveItemToClientReactSystem::Send(GameEntity& assistant, GameEntity& client,
                                                GameEntity& item) const {
    item.isMoveToClientHand(true);
    // An item still on its way to the hands stops that flight: one flight moves it.
    item.isMoveToAssistantHand(false);
    // Without this flag the item leaves the groups that GetItem and the sort search, so it can't
    // be handed over twice or be given a slot again.
    item.isByAssistant(false);
    const glm::vec3 from = LeaveStack(item);
    const glm::vec3 clientAt = CurrentPosition(client);
    item.ReplaceItemTargetTransform(client.transform().value);
    item.ReplaceItemTargetPosition(kClientHand);
    // What is stored is distance divided by speed, so a flight time: 3 m at a speed of 6 gives
    // 0.5. The hand offset is added to the client's position here, while the target above keeps it
    // apart from the transform.
    item.ReplaceItemMoveSpeed(glm::distance(from, clientAt + kClientHand) / _itemMoveSpeed);
    item.ReplaceClientId(client.hashCode().value);

    client.isClientStateGettingItem(true);
    // Replacing the count also wakes the in-hands observer, so the last item leaving, 1 to 0,
    // turns the carrying flag off.
    assistant.ReplaceItemsStackCount(assistant.itemsStackCount().value - 1);
    assistant.isSortItemsInHand(true);
}

AssistantItemsInHandObserverSystem::AssistantItemsInHandObserverSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ItemsStackCount().Added()) {}

// Writes the flag only when it has to flip: 3 to 2 changes nothing, 1 to 0 clears it and 0 to 1
// sets it. Those who react to the flag are thus not woken for every item.
void AssistantItemsInHandObserverSystem::Execute(ecs::Entities<GameEntity> assistants) {
    for (GameEntity& assistant : assistants) {
        const int count = assistant.itemsStackCount().value;
        const bool holding = assistant.itemsInHandsState().value;
        if (holding && count <= 0)
            assistant.ReplaceItemsInHandsState(false);
        else if (!holding && count > 0)
            assistant.ReplaceItemsInHandsState(true);
    }
}

AssistantItemsInHandSortReactSystem::AssistantItemsInHandSortReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::SortItemsInHand().Added()),
      _items(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Item, GameComponentsLookup::ByAssistant,
           GameComponentsLookup::ItemStackIndex, GameComponentsLookup::AssistantId,
           GameComponentsLookup::ItemStackHeight}))) {}

void AssistantItemsInHandSortReactSystem::Execute(ecs::Entities<GameEntity> assistants) {
    for (GameEntity& assistant : assistants) {
        // Cleared first, so that the next request is an addition again and starts another sort.
        assistant.isSortItemsInHand(false);
        if (assistant.itemsStackCount().value <= 0) {
            // With nothing carried the stack's top goes back to its base.
            assistant.ReplaceItemsStackPosition(glm::vec3(0.0f));
            continue;
        }
        // Without a hand, no item counts as landed and all are ordered by their stack index.
        const engine::SceneObject* hand = assistant.hasItemsStackTransform()
                                              ? assistant.itemsStackTransform().value.get()
                                              : nullptr;
        // This assistant's items, those under its hand by their place there, then those still
        // flying to it in the order they set off.
        std::vector<Carried>& carried = _carried;
        // The buffer is a member and keeps its capacity between sorts.
        carried.clear();
        for (ecs::Entity* entity : _items.Members()) {
            auto& item = static_cast<GameEntity&>(*entity);
            if (item.assistantId().value != assistant.hashCode().value) continue;
            const engine::SceneObject* object =
                item.hasTransform() ? item.transform().value.get() : nullptr;
            const bool landed = hand && object && object->parent() == hand;
            carried.push_back(
                {&item, landed, landed ? object->siblingIndex() : item.itemStackIndex().value});
        }
        // A stable insertion sort: a hand holds a few items, and a merge sort would allocate.
        const auto before = [](const Carried& a, const Carried& b) {
            // Landed items come before flying ones whatever their numbers, because a sibling index
            // and a stack index are not on the same scale.
            if (a.landed != b.landed) return a.landed;
            return a.order < b.order;
        };
        for (size_t next = 1; next < carried.size(); ++next) {
            const Carried moving = carried[next];
            size_t at = next;
            // Larger entries shift up until the moving one fits. A flying item followed by landed
            // ones at places 1 and 0 ends as 0, 1, flying; equal entries keep their order.
            for (; at > 0 && before(moving, carried[at - 1]); --at) carried[at] = carried[at - 1];
            carried[at] = moving;
        }
        float height = 0.0f;
        for (size_t slot = 0; slot < carried.size(); ++slot) {
            GameEntity& item = *carried[slot].item;
            // Items beyond the last slot are numbered too, so GetItem still finds the topmost one.
            item.ReplaceItemStackIndex(int(slot));
            // Above the sixteenth slot nothing is placed or counted in the stack's height.
            if (int(slot) >= kStackSlots) continue;
            // A landed item is moved at once, while a flying one has its target changed and
            // arrives at its new place.
            if (carried[slot].landed)
                item.ReplaceLocalPosition(kUp * height);
            else
                item.ReplaceItemTargetPosition(kUp * height);
            // Added after placing, so each item rests on those below: heights 0.2 and 0.3 put the
            // items at 0 and 0.2, and the top at 0.5.
            height += item.itemStackHeight().value;
        }
        assistant.ReplaceItemsStackPosition(kUp * height);
    }
}

}  // namespace Game
