/*
 * Turns a hire request into a working assistant: a copy of the prefab in the scene and an entity
 * that carries its values. Execute takes the request's room and tier index, reads the tier's
 * values, lets the room's bought upgrades override them, draws a starting point and passes the
 * results to Hire. That order matters, since the upgrades only replace values the tier has already
 * filled in. The groups are fetched once in the constructor and searched again for each request. A
 * request whose tier isn't found is used up without hiring anyone.
 */
#include "assistants/hiring_system.h"

#include <stdexcept>

#include <fmt/format.h>

#include "assistants/assistant_view.h"
#include "core/platform/services.h"
#include "core/views/scene_helpers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/time/random.h"

namespace Game {
namespace {

// The four upgrade ladders differ only in kindFlag, the index of the component that marks the
// kind. An entity must have all seven components to be in the group, so HighestBought reads room,
// level, value and purchase state without asking whether they are there.
ecs::Group& UpgradeGroup(GameContext& gameContext, int kindFlag) {
    return gameContext.GetGroup(GameMatcher::AllOf(
        {GameComponentsLookup::RoomIndex, kindFlag, GameComponentsLookup::AssistantUpgradeType,
         GameComponentsLookup::AssistantUpgradeLevel, GameComponentsLookup::AssistantUpgradeValue,
         GameComponentsLookup::AssistantUpgradeCost,
         GameComponentsLookup::AssistantUpgradePurchased}));
}

// The value of the room's bought level of the highest level (of two, the later), if any.
std::optional<float> HighestBought(ecs::Group& levels, int room) {
    std::optional<float> value;
    // Starts below 0 so that a bought level numbered 0 can still win.
    int highest = -1;
    for (ecs::Entity* entity : levels.Members()) {
        auto& level = static_cast<GameEntity&>(*entity);
        if (level.roomIndex().value != room || !level.assistantUpgradePurchased().value) continue;
        // Only a strictly lower level is skipped, so an equal one replaces the value found before.
        // With level 1 (value 3) and level 2 (value 4) bought and level 3 not, the result is 4, in
        // whatever order the group lists them.
        if (level.assistantUpgradeLevel().value < highest) continue;
        highest = level.assistantUpgradeLevel().value;
        value = level.assistantUpgradeValue().value;
    }
    return value;
}

}  // namespace

std::optional<glm::vec3> RandomPointOfSpawnZone(ecs::Group& spawnZones, int roomIndex) {
    for (ecs::Entity* entity : spawnZones.Members()) {
        auto& zone = static_cast<GameEntity&>(*entity);
        if (zone.roomIndex().value != roomIndex) continue;
        const Box& box = zone.bounds().value;
        engine::Random& random = Platform::RandomNumbers();
        // The draws are separate statements so that x is drawn before z; as arguments of glm::vec3
        // their order would be left to the compiler. The box's own height is ignored.
        const float x = random.Range(box.min().x, box.max().x);
        const float z = random.Range(box.min().z, box.max().z);
        return glm::vec3(x, 0.0f, z);
    }
    return std::nullopt;
}

// The group of tiers leaves the magnet component out of its conditions because a tier may lack it.
// Adding it there would make tiers without a magnet impossible to hire.
RequestNewAssistantReactSystem::RequestNewAssistantReactSystem(GameContext& gameContext,
                                                               const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::RequestNewAssistant().Added()),
      _gameContext(gameContext),
      _assistantPrefab(gameConfig.AssistantPrefab()),
      _giveItemRadius(gameConfig.AssistantGiveItemToClientRadius()),
      _spawnZones(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::AssistantSpawnZone,
                              GameComponentsLookup::RoomIndex, GameComponentsLookup::Bounds}))),
      _tiers(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::RoomIndex, GameComponentsLookup::AssistantParameter,
           GameComponentsLookup::AssistantParameterIndex,
           GameComponentsLookup::AssistantParameterCost,
           GameComponentsLookup::AssistantParameterSpeed,
           GameComponentsLookup::AssistantParameterCapacity,
           GameComponentsLookup::AssistantParameterChargeSpeed,
           GameComponentsLookup::AssistantPurchased}))),
      _speedUpgrades(UpgradeGroup(gameContext, GameComponentsLookup::AssistantSpeedUpgrade)),
      _capacityUpgrades(UpgradeGroup(gameContext, GameComponentsLookup::AssistantCapacityUpgrade)),
      _chargeSpeedUpgrades(
          UpgradeGroup(gameContext, GameComponentsLookup::AssistantChargeSpeedUpgrade)),
      _magnetUpgrades(UpgradeGroup(gameContext, GameComponentsLookup::AssistantMagnetUpgrade)) {}

// Takes the first tier that matches both room and index, so a duplicate further on in the group
// has no effect.
std::optional<AssistantValues> RequestNewAssistantReactSystem::GetAssistantParameters(
    int roomIndex, int parameterIndex) {
    for (ecs::Entity* entity : _tiers.Members()) {
        auto& tier = static_cast<GameEntity&>(*entity);
        if (tier.roomIndex().value != roomIndex ||
            tier.assistantParameterIndex().value != parameterIndex)
            continue;
        AssistantValues values;
        values.speed = tier.assistantParameterSpeed().value;
        values.capacity = tier.assistantParameterCapacity().value;
        values.chargeSpeed = tier.assistantParameterChargeSpeed().value;
        // A tier without the magnet component gets 0, which Hire reads as no magnet at all.
        values.magnet =
            tier.hasAssistantParameterMagnet() ? tier.assistantParameterMagnet().value : 0.0f;
        return values;
    }
    return std::nullopt;
}

// A kind with no bought level keeps what the tier gave. A bought value replaces the tier's even if
// it is smaller; the two are not added or compared.
void RequestNewAssistantReactSystem::GetAssistantUpgrades(int roomIndex, AssistantValues& values) {
    if (auto speed = HighestBought(_speedUpgrades, roomIndex)) values.speed = *speed;
    // Upgrade values are floats for every kind, so the capacity loses its fraction: 4.7 becomes 4.
    // AssistantUpgradePurchasedReactSystem converts in the same way for assistants already at
    // work.
    if (auto capacity = HighestBought(_capacityUpgrades, roomIndex))
        values.capacity = int(*capacity);
    if (auto charge = HighestBought(_chargeSpeedUpgrades, roomIndex)) values.chargeSpeed = *charge;
    if (auto magnet = HighestBought(_magnetUpgrades, roomIndex)) values.magnet = *magnet;
}

void RequestNewAssistantReactSystem::Execute(ecs::Entities<GameEntity> requests) {
    for (GameEntity& request : requests) {
        // Both numbers are copied out first, because the request's components can't be read once
        // it is destroyed. Destroying it before the lookup also means a request with an unknown
        // tier doesn't linger.
        const int room = request.roomIndex().value;
        const int tier = request.assistantParameterIndex().value;
        request.Destroy();
        std::optional<AssistantValues> values = GetAssistantParameters(room, tier);
        if (!values) continue;
        GetAssistantUpgrades(room, *values);
        // Every room has a zone; without one the assistant starts at the origin, and a point
        // that happens to lie there is as good as any other.
        const glm::vec3 at = RandomPointOfSpawnZone(_spawnZones, room).value_or(glm::vec3(0.0f));
        Hire(room, *values, at);
    }
}

// Builds the scene copy first and the entities after it, since the entity takes its agent, stack
// transform and label time from the copy's view.
void RequestNewAssistantReactSystem::Hire(int room, const AssistantValues& values, glm::vec3 at) {
    if (!_assistantPrefab) throw std::logic_error("GameConfig: assistantPrefab is not set");
    engine::Transform* parent = SpawnStack::SpawnParent();
    // Without a spawn parent the copy is instantiated with a null parent.
    engine::SceneObject& copy =
        Platform::Scene().Instantiate(*_assistantPrefab, parent ? &parent->object() : nullptr);
    copy.transform().position(at);
    // glm's quaternion constructor takes w first, so this is the identity: no rotation.
    copy.transform().rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // The view is looked up before CreateEntity, so a prefab without one throws while there is
    // still no assistant entity.
    auto* view = copy.GetBehaviour<AssistantView>();
    if (view == nullptr) throw std::logic_error("GameConfig: assistantPrefab has no AssistantView");

    GameEntity& assistant = _gameContext.CreateEntity();
    assistant.isAssistant(true);
    assistant.AddRoomIndex(room);
    // Position and rotation are read back from the transform, so the entity starts from what the
    // scene object really holds.
    assistant.AddPosition(copy.transform().position());
    assistant.AddRotation(copy.transform().rotation());
    assistant.AddMaxMoveSpeed(values.speed);
    assistant.AddNavigationAgent(view->NavigationAgent());
    // No component is added for 0. If the room buys a magnet level later,
    // ReplaceAssistantMoneyMagnet sets it then.
    if (values.magnet > 0.0f) assistant.AddAssistantMoneyMagnet(values.magnet);
    // The total starts at 0, which the label's timer system filters out, so hiring doesn't start
    // the label's display time. That system also needs the display time added next.
    assistant.AddAssistantPickUpMoney(0);
    assistant.AddAssistantShowPickUpMoneyLabelTime(view->ShowMoneyUITime());

    AssistantPersonalUI& personalUI = view->PersonalUI();
    // The label has an entity of its own, apart from the assistant's, with the personal UI as
    // listener for its camera and its rotation about the x axis.
    GameEntity& label = _gameContext.CreateEntity();
    personalUI.Init(label);
    label.AddXAxisRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    label.isWantToGetGameRendererCamera(true);
    label.isAssistantPersonalUI(true);
    label.AddGameRendererCameraListener(static_cast<IGameRendererCameraListener*>(&personalUI));
    label.AddXAxisRotationListener(static_cast<IXAxisRotationListener*>(&personalUI));

    assistant.AddItemsStackTransform(view->ItemsStackInHandTransform());
    assistant.AddItemsStackPosition(glm::vec3(0.0f));
    assistant.AddItemsStackMax(values.capacity);
    assistant.AddItemsStackCount(0);
    assistant.AddItemsInHandsState(false);
    assistant.AddGiveItemRadius(_giveItemRadius);
    // chargeSpeed is a time per item, so a smaller number means faster picking up.
    assistant.AddTimeToPickupItem(values.chargeSpeed);
    assistant.isAssistantStateWaitNextFindItem(true);
    assistant.AddClientId(0);

    // The casts pick the listener base that each component stores; the same view object stands
    // behind all of them.
    assistant.AddPositionListener(static_cast<IPositionListener*>(view));
    assistant.AddRotationListener(static_cast<IRotationListener*>(view));
    assistant.AddRelativeSpeedListener(static_cast<IRelativeSpeedListener*>(view));
    assistant.AddMaxMoveSpeedListener(static_cast<IMaxMoveSpeedListener*>(view));
    assistant.AddItemsInHandsStateListener(static_cast<IItemsInHandsStateListener*>(view));
    assistant.AddNavigationDestinationPositionListener(
        static_cast<INavigationDestinationPositionListener*>(view));
    assistant.AddAssistantPickUpMoneyListener(static_cast<IAssistantPickUpMoneyListener*>(view));
    assistant.AddAssistantPickUpMoneyFadeValueListener(
        static_cast<IAssistantPickUpMoneyFadeValueListener*>(view));

    // Init comes after the components and listeners are in place, so the view is handed a fully
    // equipped entity.
    view->Init(assistant);
    view->Rename(fmt::format("Assistant [{}] [{}]", assistant.hashCode().value, room));
}

}  // namespace Game
