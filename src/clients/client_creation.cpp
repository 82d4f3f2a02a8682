/*
 * Turns each request for a new client into a scene object made from the client template, an entity
 * bound to its view, and a second entity for its personal panel. The request supplies the room,
 * the position and the VIP mark, while the template supplies speeds and clip lengths. The panel
 * carries the client's hash code as its ClientId, and the removal system later uses that number to
 * find and destroy it.
 */
#include "clients/client_creation.h"

#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "clients/character_client_animations.h"
#include "clients/client_personal_ui.h"
#include "clients/client_view.h"
#include "core/platform/services.h"
#include "core/views/scene_helpers.h"
#include "engine/models/palette.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"

namespace Game {
namespace {

// How a VIP holds its line among the other walkers; ordinary clients keep the template's.
constexpr float kVipAvoidancePriority = 0.75f;

}  // namespace

RequestNewClientReactSystem::RequestNewClientReactSystem(GameContext& gameContext,
                                                         const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::RequestNewClient().Added()),
      _gameContext(gameContext),
      _clientPrefab(gameConfig.ClientPrefab()),
      _clientVIPImage(gameConfig.ClientVIPImage()),
      _clientWaitBeforeMeasureDistance(gameConfig.ClientWaitBeforeMeasureDistance()),
      _rooms(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Room, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::ClientMaterial}))) {
    // Bad settings stop the construction of the system, so Execute can use the template without
    // checking it again.
    if (!_clientPrefab)
        throw std::invalid_argument("GameConfig: clientPrefab names no client template");
    const std::string& vip = gameConfig.VipClientMaterial();
    // An empty setting is allowed and leaves the VIP colour unset; text that is present but does
    // not parse as a colour is an error.
    if (!vip.empty()) {
        _vipClientMaterial = engine::ParseHexColour(vip);
        if (!_vipClientMaterial)
            throw std::invalid_argument(
                fmt::format("GameConfig: vipClientMaterial \"{}\" is not a colour (#RRGGBB)", vip));
    }
}

// A request without a room or a position is passed over and is not destroyed here.
bool RequestNewClientReactSystem::Filter(const GameEntity& request) const {
    return request.hasRoomIndex() && request.hasPosition();
}

void RequestNewClientReactSystem::Execute(ecs::Entities<GameEntity> requests) {
    for (GameEntity& request : requests) {
        // Everything needed is copied out first, because the request is destroyed before the
        // client is built and its components cannot be read after that.
        const int room = request.roomIndex().value;
        const glm::vec3 position = request.position().value;
        const bool vip = request.isVipClient();
        request.Destroy();
        CreateClient(room, position, vip);
    }
}

void RequestNewClientReactSystem::CreateClient(int roomIndex, glm::vec3 position, bool vip) {
    // Without a spawn parent the copy is instantiated with a null parent.
    engine::Transform* parent = SpawnStack::SpawnParent();
    engine::SceneObject& copy =
        Platform::Scene().Instantiate(*_clientPrefab, parent ? &parent->object() : nullptr);
    copy.transform().position(position);
    // The quaternion's first number is w, so this is the identity: the client starts unturned,
    // whatever rotation the template has.
    copy.transform().rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* view = copy.GetBehaviour<ClientView>();
    // The copy is already in the scene here, so it is taken out again before the throw. No entity
    // exists yet, so there is nothing else to undo.
    if (view == nullptr) {
        Platform::Scene().Destroy(&copy);
        throw std::logic_error(
            fmt::format("GameConfig: clientPrefab {} has no ClientView", _clientPrefab->file()));
    }

    GameEntity& client = _gameContext.CreateEntity();
    view->Init(client);
    // Object and entity share one name: hash code 17 in room 2 gives "Client [17] [2]".
    const std::string name = fmt::format("Client [{}] [{}]", client.hashCode().value, roomIndex);
    view->Rename(name);
    client.ReplaceGameObjectName(name);
    client.isClient(true);
    client.isClientStateSpawned(true);
    if (vip) {
        client.isVipClient(true);
        client.AddClientRequestItemIcon(_clientVIPImage);
        view->NavigationAgent()->priority(kVipAvoidancePriority);
    }
    client.AddRoomIndex(roomIndex);
    // The top speed is read from the agent, so the value set on the template is the one the entity
    // starts with.
    client.AddMaxMoveSpeed(view->NavigationAgent()->maxSpeed());
    client.AddNavigationAgent(view->NavigationAgent());
    client.AddClientAnimator(view->ClientAnimations());
    client.AddClientSwimmingSpeed(view->SwimmingSpeed());
    client.AddClientWaitBeforeMeasureDistance(_clientWaitBeforeMeasureDistance);
    client.AddAssistantId(0);

    // The panel is an entity of its own, so destroying the client entity does not by itself remove
    // it. ClientId is the link between the two and must stay equal to the client's hash code.
    GameEntity& panel = _gameContext.CreateEntity();
    ClientPersonalUI& personalUI = view->PersonalUI();
    personalUI.Init(panel);
    panel.isClientPersonalUI(true);
    panel.AddXAxisRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    panel.isWantToGetGameRendererCamera(true);
    panel.AddClientId(client.hashCode().value);
    panel.AddGameRendererCameraListener(&personalUI);
    panel.AddXAxisRotationListener(&personalUI);

    // With no colour to apply, the component is left alone and the client keeps the look of its
    // template.
    if (std::optional<engine::Colour> material = GetClientMaterial(roomIndex, vip))
        client.ReplaceClientMaterial(*material);

    // Lengths are in seconds and are read once, at creation. A clip left empty on the template
    // gives 0, so code that uses these values has to cope with a zero length.
    const CharacterClientAnimations& clips = view->Animations();
    client.AddClientTreadmillWorkoutRunningAnimationLenght(clips.RunningAnimationClipLength());
    client.AddClientCycleWorkoutAnimationLenght(clips.CyclingAnimationClipLength());
    client.AddClientSwimmingPoolWorkoutJumpAnimationLenght(clips.JumpAnimationClipLength());
    client.AddClientSwimmingPoolWorkoutTreadingWaterAnimationLenght(
        clips.TreadingWaterClipLength());
    client.AddClientSwimmingPoolWorkoutSwimmingAnimationLenght(clips.SwimmingClipLength());
    // The equipment flags are added as false, so the components exist from the start and can be
    // read before any workout has set them.
    client.AddClientBarbellWorkoutWithDumbbells(false);
    client.AddClientBarbellWorkoutWithWeight(false);
    client.AddClientBarbellWorkoutDumbbellsAnimationLenght(clips.DumbbellsAnimationClipLength());
    client.AddClientBarbellWorkoutWeightAnimationLenght(clips.WeightAnimationClipLength());
    client.AddClientGolfWorkoutWithGolfClubIron(false);
    client.AddClientGolfWorkoutGolfChipAnimationLenght(clips.GolfChipAnimationClipLength());

    // One view listens to all of these changes, so a component it should react to needs its own
    // line here.
    client.AddClientStateWaitForItemListener(view);
    client.AddClientStateLeavingListener(view);
    client.AddNavigationDestinationPositionListener(view);
    client.AddRelativeSpeedListener(view);
    client.AddPositionListener(view);
    client.AddRotationListener(view);
    client.AddClientRequestItemIconListener(view);
    client.AddClientBarbellWorkoutWithDumbbellsListener(view);
    client.AddClientBarbellWorkoutWithWeightListener(view);
    client.AddClientGolfWorkoutWithGolfClubIronListener(view);
    client.AddClientSwimmingPoolWorkoutListener(view);
    client.AddClientMaterialListener(view);

    // Raised last, so that whatever answers the request finds a client with its room, agent,
    // animator and listeners already in place.
    client.isClientRequestWaitingAreaPoint(true);
}

std::optional<engine::Colour> RequestNewClientReactSystem::GetClientMaterial(int roomIndex,
                                                                             bool isVipClient) {
    // The VIP colour takes the place of the room's, even when unset: such a VIP does not fall back
    // to the room colour.
    if (isVipClient) return _vipClientMaterial;
    for (ecs::Entity* entity : _rooms.Members()) {
        auto& room = static_cast<GameEntity&>(*entity);
        // The first room with a matching index decides. The group holds only rooms that have a
        // client material, so the read needs no check.
        if (room.roomIndex().value == roomIndex) return room.clientMaterial().value;
    }
    // No room with this index has a colour, and the caller then leaves the material as it is.
    return std::nullopt;
}

RemoveClientPersonalUISystem::RemoveClientPersonalUISystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::RemoveClientPersonalUI().Added()),
      _panels(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::ClientPersonalUI, GameComponentsLookup::ClientId}))) {}

void RemoveClientPersonalUISystem::Execute(ecs::Entities<GameEntity> clients) {
    for (GameEntity& client : clients) {
        // Without a hash code there is nothing to match panels against, so the client is skipped.
        if (!client.hasHashCode()) continue;
        for (ecs::Entity* entity : _panels.Members()) {
            auto& panel = static_cast<GameEntity&>(*entity);
            // The search goes on after a match, so a client with hash code 17 loses every panel
            // whose ClientId is 17; finding none is no error.
            if (panel.clientId().value == client.hashCode().value) panel.Destroy();
        }
    }
}

}  // namespace Game
