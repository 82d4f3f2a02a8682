/*
 * Ties an authored room to its entity and shows the entity's changes in the scene. Init hands the
 * room's hash to its space trigger; after that the listener methods turn state, price and purchase
 * events into calls on the expansion, the lock door and the construction and purchased objects.
 * The authored state, cost and unlock number are overwritten by the values the entity reports. A
 * flag set on purchase tells a room bought in this run from a restored one.
 */
#include "world/room_view.h"

#include <algorithm>

#include <fmt/format.h>

#include "assistants/world_views.h"
#include "clients/world_views.h"
#include "economy/world_views.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "world/dynamic_floor.h"
#include "world/room_space.h"
#include "world/service_points_group.h"

ENGINE_REGISTER_BEHAVIOUR(Game::Room, "Room")

namespace Game {

void Room::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Enum("state", state,
                {{"Hide", int(RoomState::Hide)},
                 {"Locked", int(RoomState::Locked)},
                 {"OnSale", int(RoomState::OnSale)},
                 {"Purchased", int(RoomState::Purchased)},
                 {"Open", int(RoomState::Open)}});
    // References marked optional may be left unset in the scene, so code using them has to allow
    // for an empty one, as RemoveBarrier does.
    fields.Reference("roomConstruction", roomConstruction).Optional();
    fields.Reference("roomPurchased", roomPurchased).Optional();
    fields.Reference("roomBarrier", roomBarrier).Optional();
    fields.Reference("clientSpawnZone", clientSpawnZone);
    fields.Reference("clientWaitingArea", clientWaitingArea);
    fields.Colour("clientMaterial", clientMaterial);
    fields.Reference("assistantHiringDesk", assistantHiringDesk);
    fields.Reference("assistantSpawnZone", assistantSpawnZone);
    fields.Reference("roomSpaceDetectPlayer", roomSpaceDetectPlayer);
    fields.Reference("roomExpansion", roomExpansion);
    fields.Reference("lockDoor", lockDoor);
    fields.Reference("trashCan", trashCan).Optional();
    fields.Reference("entranceDoor", entranceDoor).Optional();
    fields.Reference("playerPoint", playerPoint);
    fields.References("servicePointsGroups", servicePointsGroups);
    fields.Reference("dynamicFloor", dynamicFloor).Optional();
    fields.References("itemsBoxes", itemsBoxes);
    fields.Number("costToOpen", costToOpen).Min(0);
    fields.Number("unlockNumber", unlockNumber).Min(0);
    fields.Number("clientSpawnDelay", clientSpawnDelay).Min(0);
    fields.Objects("assistantParameters", assistantParameters);
    fields.Objects("speedUpgrades", speedUpgrades);
    fields.Objects("capacityUpgrades", capacityUpgrades);
    fields.Objects("chargeSpeedUpgrades", chargeSpeedUpgrades);
    fields.Objects("magnetUpgrades", magnetUpgrades);
}

void Room::Init(ecs::Entity& entity) {
    // The base class binds the entity first, since gameEntity() is used on the next line. The
    // entity must already carry its hash code by then.
    GameEntityView::Init(entity);
    roomSpaceDetectPlayer->EntityGameObjectHash(gameEntity()->hashCode().value);
    ShowObject(roomConstruction, false);
    ShowObject(roomPurchased, false);
}

void Room::SetDataKeyIndexes(int worldIndex, int roomIndex) {
    _worldIndex = worldIndex;
    _roomIndex = roomIndex;
}

std::string Room::GetDataKey() const {
    // World 0 and room 3 give "room.0.3". SetDataKeyIndexes has to run first: until then both
    // indexes are 0, and rooms would share the key "room.0.0".
    return fmt::format("room.{}.{}", _worldIndex, _roomIndex);
}

glm::vec3 Room::PlayerPoint() const {
    // Needs playerPoint to be set; Describe does not mark it optional.
    return playerPoint.get()->transform().position();
}

Box Room::Bounds() const {
    // The box is that of the expansion's detection area, not of the room-space trigger.
    return roomExpansion->detectionAreaView().Bounds();
}

void Room::OnRoomState(GameEntity&, const RoomState& value) {
    state = value;
    switch (state) {
        case RoomState::Hide:
            roomExpansion->Hide(false);
            ShowObject(roomConstruction, false);
            ShowObject(roomPurchased, false);
            break;
        case RoomState::Locked:
            // Locked leaves the scene as the previous state, or Init, left it.
            break;
        case RoomState::OnSale:
            roomExpansion->OnSale();
            ShowObject(roomConstruction, true);
            lockDoor->Open();
            break;
        case RoomState::Purchased:
            roomExpansion->Hide(true);
            ShowObject(roomConstruction, false);
            ShowObject(roomPurchased, true);
            RemoveBarrier();
            // RoomPurchasedReactSystem soon replaces Purchased with Open, which calls this method
            // again. The flag makes that second call keep what was shown here. It is not reset, so
            // it holds for as long as this view exists.
            _isPurchasedRightNow = true;
            break;
        case RoomState::Open:
            // A room bought in this run already shows its purchase; only a restored room
            // jumps straight to the open look.
            if (_isPurchasedRightNow) break;
            roomExpansion->Hide(false);
            ShowObject(roomConstruction, false);
            ShowObject(roomPurchased, true);
            RemoveBarrier();
            // A restored room may not have passed through OnSale in this run, so the lock door has
            // to be brought to its opened state here.
            lockDoor->Opened();
            break;
    }
}

void Room::RemoveBarrier() {
    // A room authored without a barrier has an empty reference and is passed over.
    if (engine::SceneObject* barrier = roomBarrier.get()) scene().Destroy(barrier);
}

void Room::OnPointCost(GameEntity&, int value) {
    costToOpen = std::max(value, 0);
    roomExpansion->PriceLabelValue(fmt::format("{}", value));
}

void Room::OnRoomUnlockNumber(GameEntity&, int value) {
    unlockNumber = value;
}

void Room::OnPlayerEnterDetectionArea(GameEntity&) {
    roomExpansion->purchaseAreaView().Highlight(true);
}

void Room::OnPlayerExitDetectionArea(GameEntity&) {
    roomExpansion->purchaseAreaView().Highlight(false);
}

void Room::OnStartPurchaseProcess(GameEntity& entity) {
    roomExpansion->ExclamationMarkHide();
    // A purchase that ended in the frame it began has already been told that it finished.
    roomExpansion->purchaseAreaView().Pulsing(!entity.isFinishPurchaseProcess());
}

void Room::OnFinishPurchaseProcess(GameEntity&) {
    roomExpansion->purchaseAreaView().Pulsing(false);
}

}  // namespace Game
