/*
 * Binds the scene's camera view to a GameCamera entity and steers it by replacing components. The
 * initialize system must run first: it makes the entity and registers the view as listener to its
 * two targets, which the view hands to the virtual camera. A new player and a request for the
 * hiring desk write the same two components, so the later write wins. The rendering camera goes
 * another way: its reference is copied to panels that ask for it, and its rotation becomes the
 * XAxisRotation of others.
 */
#include "world/game_camera.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "core/platform/services.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER_BEHAVIOUR(Game::GameCameraView, "GameCameraView")

namespace Game {
namespace {

using Lookup = GameComponentsLookup;

// The cast is unchecked and holds only for entities of the Game context; the callers take theirs
// from that context's groups.
GameEntity& At(ecs::Entity* entity) {
    return static_cast<GameEntity&>(*entity);
}

}  // namespace

void GameCameraView::GameCameraOffsets::Describe(engine::Fields& fields) {
    fields.Vector("followOffset", followOffset);
    fields.Vector("trackedObjectOffset", trackedObjectOffset);
}

void GameCameraView::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("gameRendererCamera", gameRendererCamera);
    fields.Reference("virtualCamera", virtualCamera);
    fields.Object("playerOffsets", playerOffsets);
    fields.Object("assistantHiringDeskOffsets", assistantHiringDeskOffsets);
}

void GameCameraView::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    _follow = virtualCamera.get();
}

void GameCameraView::OnGameCameraFollowTarget(GameEntity&, const engine::ObjectRef& value) {
    virtualCamera->followTarget(value);
    // Written again with each follow target, so a change to playerOffsets shows from the next
    // target on.
    if (_follow) _follow->followOffset(playerOffsets.FollowOffset());
}

void GameCameraView::OnGameCameraLookAtTarget(GameEntity&, const engine::ObjectRef& value) {
    virtualCamera->lookAtTarget(value);
}

void GameCameraInitializeSystem::Initialize() {
    // Looked up before the entity is made, so a scene without the view throws and leaves no
    // half-built camera entity behind.
    GameCameraView* view = Platform::Scene().FindObjectOfType<GameCameraView>();
    if (!view) throw std::runtime_error("The scene has no GameCameraView to show the game");
    GameEntity& camera = _gameContext.CreateEntity();
    // Comes before the listeners are added, because the follow handler uses the pointer that Init
    // takes from virtualCamera.
    view->Init(camera);
    camera.isGameCamera(true);
    camera.AddGameRendererCamera(view->GetGameRendererCamera());
    // The view has several bases; the cast picks the interface whose pointer the component keeps.
    camera.AddGameCameraFollowTargetListener(static_cast<IGameCameraFollowTargetListener*>(view));
    camera.AddGameCameraLookAtTargetListener(static_cast<IGameCameraLookAtTargetListener*>(view));
}

GameCameraFindPlayerSystem::GameCameraFindPlayerSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::Player().Added()),
      _cameras(gameContext.GetGroup(GameMatcher::AllOf({Lookup::GameCamera}))) {}

void GameCameraFindPlayerSystem::Execute(ecs::Entities<GameEntity> players) {
    // Of several players added together, the first in the batch is followed. It must have its
    // Transform by now: the trigger is Player alone, so a transform added later does not bring
    // this system back.
    const GameEntity& player = players[0];
    if (!player.hasTransform()) return;
    const engine::ObjectRef target = player.transform().value;
    for (ecs::Entity* camera : _cameras.Members()) {
        At(camera).ReplaceGameCameraFollowTarget(target);
        At(camera).ReplaceGameCameraLookAtTarget(target);
    }
}

CalculateXAxisAngleFromCameraSystem::CalculateXAxisAngleFromCameraSystem(GameContext& gameContext)
    : _cameras(gameContext.GetGroup(GameMatcher::AllOf({Lookup::GameRendererCamera}))),
      _panels(gameContext.GetGroup(GameMatcher::AllOf({Lookup::XAxisRotation}))) {}

// Takes the camera's whole turning angle and applies it about x. The angle comes from w alone, so
// the axis the camera turned about plays no part. A pitch of 60 degrees has w = cos 30° = 0.866,
// and twice its arc cosine is 60 degrees again.
glm::quat CalculateXAxisAngleFromCameraSystem::XAxisRotationOf(const glm::quat& cameraRotation) {
    const glm::quat q = glm::normalize(cameraRotation);
    // Rounding can leave w slightly above 1 even after normalising, and acos would then give NaN;
    // the clamp prevents that.
    const float radians = 2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f));  // 0 to 2π
    return glm::angleAxis(radians, glm::vec3(1.0f, 0.0f, 0.0f));
}

void CalculateXAxisAngleFromCameraSystem::Execute() {
    _cameras.GetEntities(_buffer);
    if (_buffer.empty()) return;
    const engine::SceneObject* camera = At(_buffer.front()).gameRendererCamera().value.get();
    // With no camera entity, or with its object gone, the panels keep the rotation they last had.
    if (!camera) return;
    const glm::quat rotation = XAxisRotationOf(camera->transform().rotation());
    // Replacing, unlike removing, leaves the panel in the group that is being walked.
    for (ecs::Entity* panel : _panels.Members()) At(panel).ReplaceXAxisRotation(rotation);
}

WantToGetGameRendererCameraReactSystem::WantToGetGameRendererCameraReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::WantToGetGameRendererCamera().Added()),
      _cameras(gameContext.GetGroup(GameMatcher::AllOf({Lookup::GameRendererCamera}))) {}

void WantToGetGameRendererCameraReactSystem::Execute(ecs::Entities<GameEntity> panels) {
    for (GameEntity& panel : panels) {
        // A panel may have been destroyed after it asked, and its components must then not be
        // touched.
        if (!panel.isEnabled()) continue;
        // Withdrawn before a camera is looked for, so the request is spent even when there is
        // none, and the panel has to ask again.
        panel.isWantToGetGameRendererCamera(false);
        // A panel served here carries GameRendererCamera too and so joins _cameras. The first
        // entry may therefore be such a panel, which holds a copied reference.
        _cameras.GetEntities(_buffer);
        if (_buffer.empty()) continue;
        const engine::ObjectRef camera = At(_buffer.front()).gameRendererCamera().value;
        panel.ReplaceGameRendererCamera(camera);
    }
}

GameCameraTargetAtHiringDeskReactSystem::GameCameraTargetAtHiringDeskReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::GameCameraSetTargetToHiringDesk().Added()),
      _cameras(gameContext.GetGroup(GameMatcher::AllOf({Lookup::GameCamera}))),
      _desks(
          gameContext.GetGroup(GameMatcher::AllOf({Lookup::AssistantHiringDesk, Lookup::WorldIndex,
                                                   Lookup::RoomIndex, Lookup::Transform}))) {}

// The requests themselves are not read, so several in one batch do the same as one.
void GameCameraTargetAtHiringDeskReactSystem::Execute(ecs::Entities<GameEntity>) {
    _desks.GetEntities(_buffer);
    const auto first = std::find_if(_buffer.begin(), _buffer.end(), [](ecs::Entity* entity) {
        // Both indices must be 0: a desk in world 0, room 1 is passed over. If no desk fits, the
        // cameras keep their targets.
        return At(entity).worldIndex().value == 0 && At(entity).roomIndex().value == 0;
    });
    if (first == _buffer.end()) return;
    // Needs no check, unlike the player's, because Transform is part of the matcher of _desks.
    const engine::ObjectRef target = At(*first).transform().value;
    for (ecs::Entity* camera : _cameras.Members()) {
        At(camera).ReplaceGameCameraFollowTarget(target);
        At(camera).ReplaceGameCameraLookAtTarget(target);
    }
}

}  // namespace Game
