/*
 * Reacts to a room's changed state and to the outcome of loading it. State changes are mirrored
 * into flags, and saving is only requested here, by raising a trigger on the room entity.
 */
#include "world/room_state_systems.h"

#include <fmt/format.h>

#include "core/debug/dbg.h"

namespace Game {

void RoomStateConvertSystem::Execute(ecs::Entities<GameEntity> rooms) {
    for (GameEntity& room : rooms) {
        const RoomState state = room.roomState().value;
        // Every flag is written on each pass, so the old one is cleared along with setting the
        // new: OnSale to Purchased turns the first off and the second on.
        room.isRoomStateHide(state == RoomState::Hide);
        room.isRoomStateLocked(state == RoomState::Locked);
        room.isRoomStateOnSale(state == RoomState::OnSale);
        room.isRoomStateOpen(state == RoomState::Open);
        room.isRoomStatePurchased(state == RoomState::Purchased);
    }
}

void RoomDataLoadFailedReactSystem::Execute(ecs::Entities<GameEntity> rooms) {
    for (GameEntity& room : rooms) room.systemTriggerSaveData(true);
}

bool RoomStateSaveDataReactSystem::Filter(const GameEntity& room) const {
    // The component check comes first because the state is read right after it.
    if (!room.isRoom() || !room.hasRoomState()) return false;
    const RoomState state = room.roomState().value;
    return state != RoomState::Locked && state != RoomState::Open;
}

void RoomStateSaveDataReactSystem::Execute(ecs::Entities<GameEntity> rooms) {
    for (GameEntity& room : rooms) room.systemTriggerSaveData(true);
}

void RoomDataLoadSuccessfulReactSystem::Execute(ecs::Entities<GameEntity> rooms) {
    for (GameEntity& room : rooms) {
        Dbg::Log(fmt::format("<color=#52B788>Room {}. Cost is [{}]. State is {}</color>",
                             room.roomIndex().value, room.pointCost().value,
                             int(room.roomState().value)));
    }
}

}  // namespace Game
