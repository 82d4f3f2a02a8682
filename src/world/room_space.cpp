/*
 * Turns two kinds of presence into game state: the player entering a room's space, and clients
 * standing in a doorway. An entry puts the trigger's room hash on a signal entity; a reactive
 * system consumes it, finds the room with that hash, and updates and saves the player's room if it
 * differs. Separately, a per-frame system derives an open flag for each door from its count of
 * clients inside, and the door view passes the flag on to its animator.
 */
#include "world/room_space.h"

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER_BEHAVIOUR(Game::RoomSpaceColliderDetectPlayer, "RoomSpaceColliderDetectPlayer")
ENGINE_REGISTER_BEHAVIOUR(Game::EntranceDoor, "EntranceDoor")

namespace Game {
namespace {

const int32_t kOpen = AnimatorHash("Open");

}  // namespace

void RoomSpaceColliderDetectPlayer::OnEnter(GameEntity& signal) {
    // This is the hash Room::Init gave the trigger, so the room can later be found by value,
    // without a pointer to it.
    signal.AddTriggerPointDetectPlayerRoomSpace(EntityGameObjectHash());
}

void RoomSpaceColliderDetectPlayer::OnExit(GameEntity& signal) {
    signal.Destroy();
}

void EntranceDoor::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("detectionArea", detectionArea);
    fields.Reference("animator", animator);
}

void EntranceDoor::OnEntranceDoorOpen(GameEntity&, bool value) {
    if (!object().activeSelf() || !object().activeInHierarchy()) return;
    animator->SetBool(kOpen, value);
}

TriggerPointDetectRoomSpaceEnterReactSystem::TriggerPointDetectRoomSpaceEnterReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::TriggerPointDetectPlayerRoomSpace().Added()),
      _gameContext(gameContext),
      _rooms(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Room, GameComponentsLookup::RoomIndex}))) {}

void TriggerPointDetectRoomSpaceEnterReactSystem::Execute(ecs::Entities<GameEntity> signals) {
    for (GameEntity& signal : signals) {
        // The hash must be read before the signal is destroyed. Destroying comes ahead of the
        // checks below, so an entry is used up even when there is no player data to change.
        const int hash = signal.triggerPointDetectPlayerRoomSpace().value;
        signal.Destroy();
        GameEntity* playerData = _gameContext.currentPlayerDataEntity();
        if (!playerData || !playerData->hasPlayerGameRoom()) continue;
        _rooms.GetEntities(_buffer);
        for (ecs::Entity* entity : _buffer) {
            auto& room = static_cast<GameEntity&>(*entity);
            if (!room.hasHashCode() || room.hashCode().value != hash) continue;
            const int index = room.roomIndex().value;
            // Going from room 1 into the space of room 2 stores 2 and asks for a save; entering
            // room 2 again does neither.
            if (index != playerData->playerGameRoom().value) {
                playerData->ReplacePlayerGameRoom(index);
                playerData->systemTriggerSaveData(true);
            }
            break;
        }
    }
}

EntranceDoorDistanceToClientsMeasureSystem::EntranceDoorDistanceToClientsMeasureSystem(
    GameContext& gameContext)
    : _counts(gameContext.GetGroup(GameMatcher::AllOf({GameComponentsLookup::EntranceDoor,
                                                       GameComponentsLookup::RoomIndex,
                                                       GameComponentsLookup::Bounds})),
              gameContext.GetGroup(
                  GameMatcher::AllOf({GameComponentsLookup::Client, GameComponentsLookup::RoomIndex,
                                      GameComponentsLookup::Transform}))) {}

void EntranceDoorDistanceToClientsMeasureSystem::Execute() {
    _counts.Refresh();
    for (const DoorwayCounts::Door& entry : _counts.doors()) {
        GameEntity& door = *entry.entity;
        const bool open = entry.inside > 0;
        // A door without the flag gets its first value even when closed. Later, a count going from
        // 1 to 2 writes nothing, while 1 to 0 writes false.
        if (!door.hasEntranceDoorOpen() || door.entranceDoorOpen().value != open)
            door.ReplaceEntranceDoorOpen(open);
    }
}

}  // namespace Game
