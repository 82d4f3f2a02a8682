#pragma once
// The one camera that follows the player, and the world-space panels that tilt with it: each
// panel asks once for the rendering camera and is given, every frame, the camera's angle as a
// turn about the world X axis.

#include <vector>

#include <glm/vec3.hpp>

#include "core/systems/feature.h"
#include "core/views/entity_view.h"
#include "ecs/systems.h"
#include "engine/scene/ref.h"
#include "generated/contexts.h"
#include "generated/listeners.h"
#include "world/scene_ports.h"

namespace Game {

class GameCameraView final : public Core::Extension::GameEntityView,
                             public IGameCameraFollowTargetListener,
                             public IGameCameraLookAtTargetListener {
public:
    // The offsets of the rig for one kind of target.
    struct GameCameraOffsets final : engine::Describable {
        void Describe(engine::Fields& fields) override;
        glm::vec3 FollowOffset() const { return followOffset; }
        glm::vec3 TrackedObjectOffset() const { return trackedObjectOffset; }

        glm::vec3 followOffset{0.0f};
        glm::vec3 trackedObjectOffset{0.0f};  // kept as authored; never applied
    };

    void Describe(engine::Fields& fields) override;
    void Init(ecs::Entity& entity) override;
    const engine::ObjectRef& GetGameRendererCamera() const { return gameRendererCamera; }

    void OnGameCameraFollowTarget(GameEntity& entity, const engine::ObjectRef& value) override;
    void OnGameCameraLookAtTarget(GameEntity& entity, const engine::ObjectRef& value) override;

    engine::ObjectRef gameRendererCamera;
    engine::Ref<ICameraRig> virtualCamera;
    GameCameraOffsets playerOffsets;
    GameCameraOffsets assistantHiringDeskOffsets;  // meant for the hiring desk; never applied

private:
    ICameraRig* _follow = nullptr;
};

// Makes the camera entity from the scene's camera view; a scene without one stops start-up.
class GameCameraInitializeSystem final : public ecs::IInitializeSystem {
public:
    explicit GameCameraInitializeSystem(GameContext& gameContext) : _gameContext(gameContext) {}
    void Initialize() override;

private:
    GameContext& _gameContext;
};

// Points the camera at the player once the player exists.
class GameCameraFindPlayerSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit GameCameraFindPlayerSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> players) override;

    ecs::Group& _cameras;
};

// Every frame, gives every panel the camera's angle as a turn about the world X axis.
class CalculateXAxisAngleFromCameraSystem final : public ecs::IExecuteSystem {
public:
    explicit CalculateXAxisAngleFromCameraSystem(GameContext& gameContext);
    void Execute() override;
    // The turn about the world X axis by the angle of the camera's rotation, whatever its axis.
    static glm::quat XAxisRotationOf(const glm::quat& cameraRotation);

private:
    ecs::Group& _cameras;
    ecs::Group& _panels;
    std::vector<ecs::Entity*> _buffer;
};

// Answers each panel's request with the rendering camera.
class WantToGetGameRendererCameraReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit WantToGetGameRendererCameraReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> panels) override;

    ecs::Group& _cameras;
    std::vector<ecs::Entity*> _buffer;
};

// Built but run by no group, and nothing sets its flag: would turn the camera towards the
// hiring desk of room 0 of world 0, keeping the player's offsets.
class GameCameraTargetAtHiringDeskReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit GameCameraTargetAtHiringDeskReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> requests) override;

    ecs::Group& _cameras;
    ecs::Group& _desks;
    std::vector<ecs::Entity*> _buffer;
};

class GameCameraSystems final : public Feature {
public:
    explicit GameCameraSystems(GameContext& gameContext) {
        Add<GameCameraInitializeSystem>(gameContext);
        Add<GameCameraFindPlayerSystem>(gameContext);
        Add<CalculateXAxisAngleFromCameraSystem>(gameContext);
        Add<WantToGetGameRendererCameraReactSystem>(gameContext);
    }
};

}  // namespace Game
