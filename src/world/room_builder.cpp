// Building a room: its own entity, then, once, the entities of everything inside it.

#include <fmt/format.h>

#include "assistants/world_views.h"
#include "clients/world_views.h"
#include "core/configs/game_config.h"
#include "core/platform/services.h"
#include "economy/world_views.h"
#include "engine/assets/assets.h"
#include "engine/assets/json_document.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "world/dynamic_floor.h"
#include "world/room_space.h"
#include "world/room_view.h"
#include "world/service_points_group.h"

namespace Game {

// Fills the room's own entity, then creates its contents. The view must already be linked to its
// entity, and Build must run once per room: it adds components rather than replacing them, and a
// second pass would create every child again.
void Room::Build(GameContext& gameContext, const GameConfig& gameConfig) {
    GameEntity& room = *gameEntity();
    room.isRoom(true);
    room.AddWorldIndex(_worldIndex);
    room.AddRoomIndex(_roomIndex);
    // The authored state and price go on first, so the room has values to show even if the load
    // requested below brings none.
    room.AddRoomState(state);
    room.AddPointCost(costToOpen);
    room.AddRoomUnlockNumber(unlockNumber);
    room.AddRoomPlayerPoint(PlayerPoint());
    room.AddClientMaterial(clientMaterial);
    room.AddBounds(Bounds());
    room.AddDataKey(GetDataKey());
    room.systemTriggerLoadData(true);
    room.AddRoomStateListener(static_cast<IRoomStateListener*>(this));
    room.AddPointCostListener(static_cast<IPointCostListener*>(this));
    room.AddRoomUnlockNumberListener(static_cast<IRoomUnlockNumberListener*>(this));
    room.AddPlayerEnterDetectionAreaListener(static_cast<IPlayerEnterDetectionAreaListener*>(this));
    room.AddPlayerExitDetectionAreaListener(static_cast<IPlayerExitDetectionAreaListener*>(this));
    room.AddStartPurchaseProcessListener(static_cast<IStartPurchaseProcessListener*>(this));
    room.AddFinishPurchaseProcessListener(static_cast<IFinishPurchaseProcessListener*>(this));
    Initialize(gameContext, gameConfig);
}

// Each part becomes an entity of its own, tied to the room by the world and room indexes copied
// onto it; floor elements name the groups they observe instead. The spawn zones, waiting area,
// hiring desk and room expansion are used without a test and must be assigned, while the floor,
// trash can and entrance door may be missing.
void Room::Initialize(GameContext& gameContext, const GameConfig& gameConfig) {
    CreateClientSpawnZone(gameContext);
    CreateClientWaitingArea(gameContext);
    CreateAssistantSpawnZone(gameContext);
    CreateAssistantHiringDesk(gameContext);
    CreateServicePointsGroup(gameContext);
    CreateDynamicFloor(gameContext);
    CreateItemBoxes(gameContext, gameConfig);
    CreateAssistantsParameters(gameContext);
    CreateTrashCan(gameContext);
    CreateEntranceDoor(gameContext);
    roomExpansion->Initialize();
}

void Room::CreateClientSpawnZone(GameContext& gameContext) {
    GameEntity& zone = gameContext.CreateEntity();
    clientSpawnZone->Init(zone);
    zone.isClientSpawnZone(true);
    zone.AddWorldIndex(_worldIndex);
    zone.AddRoomIndex(_roomIndex);
    zone.AddDelay(Platform::Time().timeSinceStart());  // the first check is due at once
    zone.AddClientSpawnZoneDelay(clientSpawnDelay);
    zone.AddBounds(clientSpawnZone->Bounds());
    // The zone isn't given a data key here, so its count starts from 0 with every build.
    zone.AddClientSpawnZoneTotalSpawnedClient(0);
}

void Room::CreateClientWaitingArea(GameContext& gameContext) {
    GameEntity& area = gameContext.CreateEntity();
    clientWaitingArea->Init(area);
    area.isClientWaitingArea(true);
    area.AddWorldIndex(_worldIndex);
    area.AddRoomIndex(_roomIndex);
    area.AddBounds(clientWaitingArea->Bounds());
}

void Room::CreateAssistantSpawnZone(GameContext& gameContext) {
    GameEntity& zone = gameContext.CreateEntity();
    assistantSpawnZone->Init(zone);
    zone.isAssistantSpawnZone(true);
    zone.AddWorldIndex(_worldIndex);
    zone.AddRoomIndex(_roomIndex);
    zone.AddBounds(assistantSpawnZone->Bounds());
}

void Room::CreateAssistantHiringDesk(GameContext& gameContext) {
    GameEntity& desk = gameContext.CreateEntity();
    assistantHiringDesk->Init(desk);
    desk.isAssistantHiringDesk(true);
    desk.AddWorldIndex(_worldIndex);
    desk.AddRoomIndex(_roomIndex);
    // No load is requested here for the desk: it starts as Opened on every build. It also gets no
    // PointCost, so the systems that drain money don't match it.
    desk.AddAssistantHiringDeskState(AssistantHiringDeskState::Opened);
    desk.AddBounds(assistantHiringDesk->Bounds());
    desk.AddAssistantHiringDeskStateListener(
        static_cast<IAssistantHiringDeskStateListener*>(&*assistantHiringDesk));
}

void Room::CreateServicePointsGroup(GameContext& gameContext) {
    for (size_t i = 0; i < servicePointsGroups.size(); ++i) {
        ServicePointsGroup& view = *servicePointsGroups[i];
        GameEntity& group = gameContext.CreateEntity();
        view.Init(group);
        // The indexes go in before GetDataKey is read further down, so that the key can be built
        // from them.
        view.SetDataKeyIndexes(_worldIndex, _roomIndex, int(i));
        group.isServicePointsGroup(true);
        group.AddWorldIndex(_worldIndex);
        group.AddRoomIndex(_roomIndex);
        group.AddServicePointsGroupIndex(int(i));
        group.AddServicePointsGroupUnlockNumber(view.UnlockNumber());
        group.AddServicePointsGroupNumber(view.ServicePointsNumber());
        group.AddServicePointsGroupCounter(0);
        group.AddServicePointsGroupState(view.State());
        group.AddPointCost(view.CostToOpen());
        group.AddBounds(view.Bounds());
        group.AddDataKey(view.GetDataKey());
        group.systemTriggerLoadData(true);
        group.AddServicePointsGroupStateListener(
            static_cast<IServicePointsGroupStateListener*>(&view));
        group.AddPointCostListener(static_cast<IPointCostListener*>(&view));
        group.AddPlayerEnterDetectionAreaListener(
            static_cast<IPlayerEnterDetectionAreaListener*>(&view));
        group.AddPlayerExitDetectionAreaListener(
            static_cast<IPlayerExitDetectionAreaListener*>(&view));
        group.AddStartPurchaseProcessListener(static_cast<IStartPurchaseProcessListener*>(&view));
        group.AddFinishPurchaseProcessListener(static_cast<IFinishPurchaseProcessListener*>(&view));
        // Comes last, when the group entity already has its indexes, state, price and key.
        view.Initialize(gameContext);
    }
}

void Room::CreateDynamicFloor(GameContext& gameContext) {
    if (!dynamicFloor) return;
    for (const engine::Ref<DynamicFloorElement>& reference : dynamicFloor->dynamicFloorElements) {
        DynamicFloorElement& view = *reference;
        GameEntity& element = gameContext.CreateEntity();
        view.Init(element);
        element.isDynamicFloorElement(true);
        // Group 0 means that nothing is observed. An element with activation group 3 and
        // deactivation group 0 gets the two activation components and neither of the deactivation
        // ones.
        if (const int group = view.ActivationObservedGroup(); group != 0) {
            element.AddDynamicFloorElementActivateOn(view.activateOn);
            element.AddDynamicFloorElementActivationObservedGroup(group);
        }
        if (const int group = view.DeactivationObservedGroup(); group != 0) {
            element.AddDynamicFloorElementDeactivateOn(view.deactivateOn);
            element.AddDynamicFloorElementDeactivationObservedGroup(group);
        }
        element.AddDynamicFloorElementActivateListener(
            static_cast<IDynamicFloorElementActivateListener*>(&view));
    }
}

void Room::CreateItemBoxes(GameContext& gameContext, const GameConfig& gameConfig) {
    // Read once, so every box of the room gets the same pickup time, taken from the player's
    // charge speed setting.
    const float timeToPickupItem = gameConfig.PlayerChargeSpeed();
    for (const engine::Ref<ItemsBox>& reference : itemsBoxes) {
        ItemsBox& view = *reference;
        GameEntity& box = gameContext.CreateEntity();
        box.isItemsBox(true);
        box.AddWorldIndex(_worldIndex);
        box.AddRoomIndex(_roomIndex);
        box.AddItemPrefab(view.itemPrefab);
        // The kind is read from the prefab's own data, so a prefab without a listed behaviour
        // gives a box of type Unknown.
        box.AddItemType(ConvertItemType(*view.itemPrefab));
        box.AddItemIcon(view.itemIcon);
        box.AddTimeToPickupItem(timeToPickupItem);
        box.AddItemsBoxAssistantPosition(view.AssistantPosition());
        box.AddItemsBoxAssistantRotation(view.AssistantRotation());
        box.AddItemsBoxSpawnItemPoint(view.spawnItemPoint);
        box.AddBounds(view.Bounds());
        box.AddItemsBoxProcessStateListener(static_cast<IItemsBoxProcessStateListener*>(&view));
        box.AddItemsBoxProcessListener(static_cast<IItemsBoxProcessListener*>(&view));
        // Unlike the other parts, the box is handed to its view last, when its components are
        // already in place.
        view.Init(box);
    }
}

void Room::CreateAssistantsParameters(GameContext& gameContext) {
    // A room without tiers leaves here, so its upgrade lists are skipped too and neither count
    // entity is made.
    if (assistantParameters.empty()) return;
    for (size_t i = 0; i < assistantParameters.size(); ++i) {
        const AssistantParameters& tier = assistantParameters[i];
        GameEntity& entity = gameContext.CreateEntity();
        // The third tier of room 1 in world 0 gets assistantParameters.0.1.2. The position in the
        // list is part of the key, so reordering or inserting tiers would tie stored records to
        // other tiers.
        entity.AddDataKey(fmt::format("assistantParameters.{}.{}.{}", _worldIndex, _roomIndex, i));
        entity.isAssistantParameter(true);
        entity.AddWorldIndex(_worldIndex);
        entity.AddRoomIndex(_roomIndex);
        entity.AddAssistantParameterIndex(int(i));
        entity.AddAssistantParameterCost(tier.cost);
        entity.AddAssistantParameterSpeed(tier.speed);
        entity.AddAssistantParameterCapacity(tier.capacity);
        entity.AddAssistantParameterChargeSpeed(tier.chargeSpeed);
        entity.AddAssistantParameterMagnet(tier.magnet ? 1.0f : 0.0f);
        entity.AddAssistantPurchased(false);
        entity.systemTriggerLoadData(true);
    }
    // Sums the levels of all four lists: 3 speed, 2 capacity, 0 charge speed and 1 magnet level
    // give 6.
    int upgrades = 0;
    upgrades += CreateUpgrades(gameContext, speedUpgrades, "speedUpgrade.{}.{}.{}",
                               [](GameEntity& e) { e.isAssistantSpeedUpgrade(true); });
    upgrades += CreateUpgrades(gameContext, capacityUpgrades, "capacityUpgrade.{}.{}.{}",
                               [](GameEntity& e) { e.isAssistantCapacityUpgrade(true); });
    upgrades += CreateUpgrades(gameContext, chargeSpeedUpgrades, "chargeSpeedUpgrade.{}.{}.{}",
                               [](GameEntity& e) { e.isAssistantChargeSpeedUpgrade(true); });
    upgrades += CreateUpgrades(gameContext, magnetUpgrades, "magnetUpgrade.{}.{}.{}",
                               [](GameEntity& e) { e.isAssistantMagnetUpgrade(true); });
    // The counts sit on entities of their own, without a world or room index, so each room with
    // tiers adds one more pair.
    gameContext.CreateEntity().AddAssistantParametersCount(int(assistantParameters.size()));
    gameContext.CreateEntity().AddAssistantUpgradesCount(upgrades);
}

// Makes one entity per level and returns how many. keyFormat needs places for world, room and
// level, in that order, and must differ per list, or two lists would share keys; mark sets the
// flag that tells the kinds apart.
int Room::CreateUpgrades(GameContext& gameContext,
                         const std::vector<UpgradeAssistantParameters>& list, const char* keyFormat,
                         void (*mark)(GameEntity&)) {
    for (size_t j = 0; j < list.size(); ++j) {
        const UpgradeAssistantParameters& level = list[j];
        GameEntity& entity = gameContext.CreateEntity();
        // fmt::runtime is needed because keyFormat is a parameter, which can't be checked at
        // compile time.
        entity.AddDataKey(fmt::format(fmt::runtime(keyFormat), _worldIndex, _roomIndex, j));
        mark(entity);
        entity.AddAssistantUpgradeType(level.type);
        entity.AddWorldIndex(_worldIndex);
        entity.AddRoomIndex(_roomIndex);
        entity.AddAssistantUpgradeLevel(int(j));
        entity.AddAssistantUpgradeValue(level.value);
        entity.AddAssistantUpgradeCost(level.cost);
        entity.AddAssistantUpgradePurchased(false);
        // Only the first level starts on sale. In a list of one, that level is both on sale and
        // last.
        entity.isAssistantUpgradeOnSale(j == 0);
        entity.isAssistantLastUpgrade(j + 1 == list.size());
        entity.systemTriggerLoadData(true);
    }
    return int(list.size());
}

void Room::CreateTrashCan(GameContext& gameContext) {
    if (!trashCan) return;
    TrashCan& view = *trashCan;
    GameEntity& can = gameContext.CreateEntity();
    view.Init(can);
    can.isTrashCan(true);
    can.AddWorldIndex(_worldIndex);
    can.AddRoomIndex(_roomIndex);
    can.AddBounds(view.Bounds());
    can.AddTrashCanDropPoint(view.DropPoint());
    // The can is told of the player's coming and going only; it gets no state, price or data key
    // here.
    can.AddPlayerEnterDetectionAreaListener(static_cast<IPlayerEnterDetectionAreaListener*>(&view));
    can.AddPlayerExitDetectionAreaListener(static_cast<IPlayerExitDetectionAreaListener*>(&view));
}

void Room::CreateEntranceDoor(GameContext& gameContext) {
    if (!entranceDoor) return;
    EntranceDoor& view = *entranceDoor;
    GameEntity& door = gameContext.CreateEntity();
    view.Init(door);
    door.isEntranceDoor(true);
    door.AddWorldIndex(_worldIndex);
    door.AddRoomIndex(_roomIndex);
    door.AddBounds(view.Bounds());
    // The door starts closed on every build; no load is requested for it here.
    door.AddEntranceDoorOpen(false);
    door.AddEntranceDoorOpenListener(static_cast<IEntranceDoorOpenListener*>(&view));
}

namespace {

// The root object of a template as written, following templates placed at the root.
const nlohmann::ordered_json* RootObject(engine::Assets& assets, const std::string& path) {
    // at() throws when the file has no object entry, so such a template doesn't pass quietly as
    // Unknown.
    const nlohmann::ordered_json* object = &assets.LoadJson(path)->value.at("object");
    // If the root of one template is itself placed from a second, the second's root is taken, and
    // so on. Anything written beside the template entry is passed over. The limit of 16 ends the
    // loop when templates refer to each other in a circle.
    for (int depth = 0; depth < 16 && object->is_object() && object->contains("template"); ++depth)
        object = &assets.LoadJson(object->at("template").get<std::string>())->value.at("object");
    return object;
}

}  // namespace

// Finds the type by the behaviour names in the template's JSON, without creating an instance. A
// name must match a row exactly, so a new item kind needs its row here or it comes out as Unknown.
ItemType ConvertItemType(const engine::Template& itemTemplate) {
    static const struct {
        const char* className;
        ItemType type;
    } kinds[] = {
        {"BucketGolf", ItemType::BucketGolf},     {"Dumbbell", ItemType::Dumbbell},
        {"GolfClubIron", ItemType::GolfClubIron}, {"Lifebuoy", ItemType::Lifebuoy},
        {"SportPin", ItemType::SportPin},         {"TowelRoll", ItemType::TowelRoll},
        {"WaterBottle", ItemType::WaterBottle},   {"Weight", ItemType::Weight},
    };
    const nlohmann::ordered_json* root = RootObject(itemTemplate.assets(), itemTemplate.path());
    if (!root->is_object() || !root->contains("behaviours")) return ItemType::Unknown;
    // The first listed behaviour in file order decides; later ones on the same object are not
    // looked at.
    for (const auto& behaviour : root->at("behaviours")) {
        if (!behaviour.is_object() || !behaviour.contains("type")) continue;
        const std::string type = behaviour.at("type").get<std::string>();
        for (const auto& kind : kinds)
            if (type == kind.className) return kind.type;
    }
    return ItemType::Unknown;
}

}  // namespace Game
