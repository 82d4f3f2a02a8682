#pragma once
// A golf range and a pool by hand, over a scene bound to physics: points with their spots,
// clients whose agents and animations are stand-ins, the game's own golf-ball template, and the
// Game event and clean-up groups after the systems under test, as in a frame of the game.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <glm/gtc/quaternion.hpp>

#include "clients/client_animations.h"
#include "clients/walker.h"
#include "core/configs/game_config.h"
#include "engine/assets/asset_folder.h"
#include "engine/assets/assets.h"
#include "engine/bindings/world_bindings.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "player/character/scene_bindings.h"
#include "support/game_fixture.h"

namespace golfpool_test {

class StandInWalker final : public Game::Walker {
public:
    void destination(glm::vec3 point) override { goal = point; }
    bool arrived() const override { return true; }
    glm::vec3 velocity() const override { return glm::vec3(0.0f); }
    float maxSpeed() const override { return 2.0f; }
    void movement(bool on) override { moving = on; }
    void priority(float) override {}
    void rotation(glm::quat value) override { facing = value; }

    glm::vec3 goal{0.0f};
    bool moving = true;
    glm::quat facing{1.0f, 0.0f, 0.0f, 0.0f};
};

class StandInAnimations final : public Game::ClientAnimations {
public:
    void move(float) override {}
    void Play(const std::string& state) override { played.push_back(state); }
    std::vector<std::string> played;
};

// An animator and an effect that write down what they were asked to do.
class StandInAnimator final : public engine::Behaviour, public Game::IAnimator {
public:
    void SetFloat(int32_t, float) override {}
    void SetBool(int32_t, bool) override {}
    void SetTrigger(int32_t) override {}
    void Play(int32_t state) override { states.push_back(state); }
    std::vector<int32_t> states;
};

class StandInEffect final : public engine::Behaviour, public Game::IParticleEffect {
public:
    void Play() override { log.push_back("play"); }
    void Stop() override { log.push_back("stop"); }
    std::vector<std::string> log;
};

class GolfPoolFixture : public GameFixture {
protected:
    GolfPoolFixture() {
        for (const char* path : {"templates/golf/golf_ball.json", "models/golf/golf_ball.json"})
            CopyGameAsset(path);
        Configure("");
    }

    // The game's config with the golf-ball template and the given members, `"name": value, `.
    void Configure(const std::string& members) {
        const std::string path = fmt::format("config{}.json", configs++);
        folder.Write(path, fmt::format(R"({{"type": "GameConfig", {}"golfBallView":
                                          "templates/golf/golf_ball.json"}})",
                                       members));
        config = GameConfig();
        sceneAssets.ReadObject(path, config);
    }

    void CopyGameAsset(const std::string& path) {
        std::ifstream file(std::filesystem::path(SPOTTER_ASSETS_DIR) / path, std::ios::binary);
        if (!file) throw std::runtime_error("the game has no asset " + path);
        std::stringstream text;
        text << file.rdbuf();
        folder.Write(path, text.str());
    }

    // The systems under test are added by the test; then the notifiers and clean-ups.
    void EndOfFrameSystems() {
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
    }

    // A frame of the game: its systems, then the worlds.
    void GameFrame(double seconds = 1.0 / 60.0) {
        Frame(seconds);
        bindings.Step(float(seconds));
        scene.EndFrame();
    }

    engine::SceneObject& Spot(const char* name, glm::vec3 at, float yawDegrees = 0.0f) {
        engine::SceneObject& spot = scene.Create(name);
        spot.transform().position(at);
        spot.transform().rotation(
            glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)));
        return spot;
    }

    // A point claimed by a client, as the selection leaves it.
    GameEntity& Point(Game::ServicePointType type, engine::SceneObject& waiting,
                      const std::vector<engine::SceneObject*>& process) {
        GameEntity& point = game().CreateEntity();
        point.isServicePoint(true);
        point.AddRoomIndex(0);
        point.AddHashCode(nextHash++);
        point.AddServicePointState(Game::ServicePointState::Claimed);
        point.AddServicePointType(type);
        point.AddServicePointClientWaitingPoint(engine::ObjectRef(waiting));
        std::vector<engine::ObjectRef> spots;
        for (engine::SceneObject* spot : process) spots.push_back(engine::ObjectRef(*spot));
        point.AddServicePointClientProcessPoints(spots);
        return point;
    }

    // A client on its way to `point`, with its scene object at `at`. Clip lengths in seconds.
    GameEntity& Client(const GameEntity& point, glm::vec3 at) {
        engine::SceneObject& body = scene.Create("Client");
        body.transform().position(at);
        GameEntity& client = game().CreateEntity();
        client.isClient(true);
        client.AddTransform(engine::ObjectRef(body));
        client.AddHashCode(nextHash++);
        client.AddRoomIndex(0);
        client.AddServicePointHash(point.hashCode().value);
        client.AddServicePointType(point.servicePointType().value);
        walker = std::make_shared<StandInWalker>();
        client.AddNavigationAgent(walker);
        animations = std::make_shared<StandInAnimations>();
        client.AddClientAnimator(animations);
        client.AddClientGolfWorkoutWithGolfClubIron(false);
        client.isClientStateGoToServicePoint(true);
        return client;
    }

    // What the got-item step does for a golf or pool client (the item has arrived).
    void Serve(GameEntity& client) {
        client.isClientStateWaitForItem(false);
        client.isClientStateWorkout(true);
    }

    GameEntity* First(const ecs::Matcher& matcher) {
        std::vector<ecs::Entity*> found;
        game().GetGroup(matcher).GetEntities(found);
        return found.empty() ? nullptr : static_cast<GameEntity*>(found.front());
    }
    int Count(const ecs::Matcher& matcher) { return int(game().GetGroup(matcher).count()); }

    engine::testing::AssetFolder folder;
    engine::Assets sceneAssets{folder.root()};
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::WorldBindings bindings{scene, sceneAssets, physics, navigation};
    GameConfig config;
    int configs = 0;
    int nextHash = 500;
    std::shared_ptr<StandInWalker> walker;
    std::shared_ptr<StandInAnimations> animations;
};

}  // namespace golfpool_test
