#pragma once
// A room of the gym as authored: everything inside it, its price and its assistants. When the
// world is built the room fills its entity and builds, once, the entities of everything in it;
// afterwards it shows its state through its expansion, its construction and its lock door.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/views/entity_view.h"
#include "engine/draw_list.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"
#include "world/assistant_records.h"
#include "world/box.h"
#include "world/space_expansion.h"

class GameConfig;

namespace Game {

class AssistantHiringDesk;
class AssistantSpawnZone;
class ClientSpawnZone;
class ClientWaitingArea;
class DynamicFloor;
class EntranceDoor;
class ItemsBox;
class RoomSpaceColliderDetectPlayer;
class ServicePointsGroup;
class TrashCan;

class Room final : public Core::Extension::GameEntityView,
                   public IRoomStateListener,
                   public IPointCostListener,
                   public IRoomUnlockNumberListener,
                   public IPlayerEnterDetectionAreaListener,
                   public IPlayerExitDetectionAreaListener,
                   public IStartPurchaseProcessListener,
                   public IFinishPurchaseProcessListener {
public:
    void Describe(engine::Fields& fields) override;

    // Binds the room, tells its room-space trigger whose it is, and hides the construction and
    // the bought look until a state is shown.
    void Init(ecs::Entity& entity) override;
    void SetDataKeyIndexes(int worldIndex, int roomIndex);
    // Fills the room's own entity, then builds everything inside the room.
    void Build(GameContext& gameContext, const GameConfig& gameConfig);

    std::string GetDataKey() const;
    glm::vec3 PlayerPoint() const;
    Box Bounds() const;

    void OnRoomState(GameEntity& entity, const RoomState& value) override;
    void OnPointCost(GameEntity& entity, int value) override;
    void OnRoomUnlockNumber(GameEntity& entity, int value) override;
    void OnPlayerEnterDetectionArea(GameEntity& entity) override;
    void OnPlayerExitDetectionArea(GameEntity& entity) override;
    void OnStartPurchaseProcess(GameEntity& entity) override;
    void OnFinishPurchaseProcess(GameEntity& entity) override;

    RoomState state = RoomState::Hide;
    engine::ObjectRef roomConstruction;
    engine::ObjectRef roomPurchased;
    // What keeps the player out of a room until it is bought: removed once it is.
    engine::ObjectRef roomBarrier;
    engine::Ref<ClientSpawnZone> clientSpawnZone;
    engine::Ref<ClientWaitingArea> clientWaitingArea;
    engine::Colour clientMaterial{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<AssistantHiringDesk> assistantHiringDesk;
    engine::Ref<AssistantSpawnZone> assistantSpawnZone;
    engine::Ref<RoomSpaceColliderDetectPlayer> roomSpaceDetectPlayer;
    engine::Ref<SpaceExpansion> roomExpansion;
    engine::Ref<LockDoor> lockDoor;
    engine::Ref<TrashCan> trashCan;
    engine::Ref<EntranceDoor> entranceDoor;
    engine::ObjectRef playerPoint;
    std::vector<engine::Ref<ServicePointsGroup>> servicePointsGroups;
    engine::Ref<DynamicFloor> dynamicFloor;
    std::vector<engine::Ref<ItemsBox>> itemsBoxes;
    int costToOpen = 5;
    int unlockNumber = 2;
    float clientSpawnDelay = 0.5f;  // seconds between client spawn checks
    std::vector<AssistantParameters> assistantParameters;
    std::vector<UpgradeAssistantParameters> speedUpgrades;
    std::vector<UpgradeAssistantParameters> capacityUpgrades;
    std::vector<UpgradeAssistantParameters> chargeSpeedUpgrades;
    std::vector<UpgradeAssistantParameters> magnetUpgrades;

private:
    void RemoveBarrier();
    // The room's sub-entities, in the order they are built.
    void Initialize(GameContext& gameContext, const GameConfig& gameConfig);
    void CreateClientSpawnZone(GameContext& gameContext);
    void CreateClientWaitingArea(GameContext& gameContext);
    void CreateAssistantSpawnZone(GameContext& gameContext);
    void CreateAssistantHiringDesk(GameContext& gameContext);
    void CreateServicePointsGroup(GameContext& gameContext);
    void CreateDynamicFloor(GameContext& gameContext);
    void CreateItemBoxes(GameContext& gameContext, const GameConfig& gameConfig);
    void CreateAssistantsParameters(GameContext& gameContext);
    int CreateUpgrades(GameContext& gameContext,
                       const std::vector<UpgradeAssistantParameters>& list, const char* keyFormat,
                       void (*mark)(GameEntity&));
    void CreateTrashCan(GameContext& gameContext);
    void CreateEntranceDoor(GameContext& gameContext);

    int _worldIndex = 0;
    int _roomIndex = 0;
    bool _isPurchasedRightNow = false;
};

// The item kind that a box's item template names: the class of the behaviour on its root.
ItemType ConvertItemType(const engine::Template& itemTemplate);

}  // namespace Game
