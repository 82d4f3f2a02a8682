// The exercise cycle's crank under a rider: it goes round with the pedalling clip, its pedals
// stay level, the rider's feet stay on them, and it rests once the rider gets off.

#include "clients/pedal_crank.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "clients/character_client_animations.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_folder.h"
#include "engine/assets/assets.h"
#include "engine/bindings/model_renderer.h"
#include "engine/bindings/world_bindings.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "player/character/effect_bindings.h"

namespace {

using engine::SceneObject;

// A scene bound to its worlds over a throwaway assets folder, stepped as the game steps it.
struct BoundScene {
    engine::testing::AssetFolder folder;
    engine::Assets assets{folder.root()};
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::Scene scene;
    engine::WorldBindings bindings{scene, assets, physics, navigation};

    ~BoundScene() { scene.Clear(); }

    void Frame(float seconds = 1.0f / 60.0f) {
        scene.Update(seconds);
        bindings.Step(seconds);
        scene.EndFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
};

// Copies files of the game's assets into the scene's folder, under the same paths.
void CopyAssets(const engine::testing::AssetFolder& folder,
                std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        std::ifstream file(std::filesystem::path(SPOTTER_ASSETS_DIR) / path, std::ios::binary);
        if (!file) throw std::runtime_error(std::string("cannot read ") + path);
        std::stringstream text;
        text << file.rdbuf();
        folder.Write(path, text.str());
    }
}

// Where a node's local point lies in the world.
glm::vec3 WorldPoint(const SceneObject& node, glm::vec3 local) {
    return node.transform().position() + node.transform().rotation() * local;
}

// How far a node's up is tipped from the world's up, in degrees.
float Tilt(const SceneObject& node) {
    const glm::vec3 up = node.transform().rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::degrees(std::acos(glm::clamp(up.y, -1.0f, 1.0f)));
}

class PedalCrankTest : public ::testing::Test {
protected:
    PedalCrankTest() {
        CopyAssets(world.folder,
                   {"models/world/cycle.json", "models/clients/client.json",
                    "animations/client.controller.json", "animations/person_idle.json",
                    "animations/person_walk.json", "animations/client_run.json",
                    "animations/client_cycle.json", "animations/client_front_raises.json",
                    "animations/client_sumo_high_pull.json", "animations/golf_chip.json",
                    "animations/swim_jump.json", "animations/swim_tread.json",
                    "animations/swim_stroke.json"});
        // The cycle as its template makes it, turned to face along the room.
        SceneObject& cycle = world.scene.Create("Cycle");
        cycle.transform().position(glm::vec3(2.0f, 0.0f, 5.0f));
        auto& model = cycle.AddBehaviour<engine::ModelRenderer>();
        model.modelPath("models/world/cycle.json");
        crank = &cycle.AddBehaviour<Game::PedalCrank>();
        crank->model = engine::Ref<engine::ModelRenderer>(model);
        crank->offset = 85.0f;
        crankNode = cycle.Find("frame/crank");
        pedalLeft = cycle.Find("frame/crank/pedalLeft");
        pedalRight = cycle.Find("frame/crank/pedalRight");

        // The rider on the cycle's process spot, 0.3 m up, facing the way the cycle does.
        SceneObject& rider = world.scene.Create("Rider");
        rider.transform().position(glm::vec3(2.0f, 0.3f, 5.0f));
        rider.AddBehaviour<engine::ModelRenderer>().modelPath("models/clients/client.json");
        animator = &rider.AddBehaviour<engine::Animator>();
        animator->controllerPath("animations/client.controller.json");
        rider.AddBehaviour<Game::AnimatorBinding>();
        animations = &rider.AddBehaviour<Game::CharacterClientAnimations>();
        animations->animator = engine::Ref<Game::IAnimator>(rider);
        animations->crossFade = 0.0f;
        animations->Awake();
        shinLeft = rider.Find("hips/thighLeft/shinLeft");
        shinRight = rider.Find("hips/thighRight/shinRight");
    }

    BoundScene world;
    Game::PedalCrank* crank = nullptr;
    engine::Animator* animator = nullptr;
    Game::CharacterClientAnimations* animations = nullptr;
    SceneObject* crankNode = nullptr;
    SceneObject* pedalLeft = nullptr;
    SceneObject* pedalRight = nullptr;
    SceneObject* shinLeft = nullptr;
    SceneObject* shinRight = nullptr;
};

TEST_F(PedalCrankTest, TheCrankGoesRoundWithTheFeetOnItsLevelPedals) {
    ASSERT_TRUE(crankNode && pedalLeft && pedalRight && shinLeft && shinRight);
    animations->Ride(crank);
    animations->Play("Cycling");
    world.Frame();
    ASSERT_EQ(animator->currentState(), "Cycling");

    // Two turns of the clip, looked at every frame: the soles (the bottom of the shoe, below the
    // ankle) rest on the pedals' tops, and the crank has come all the way round.
    float turned = 0.0f;
    float last = crank->angle();
    float worst = 0.0f;
    for (int frame = 0; frame < 96; ++frame) {
        world.Frame();
        const glm::vec3 soles[2] = {WorldPoint(*shinLeft, {0.0f, -0.405f, 0.05f}),
                                    WorldPoint(*shinRight, {0.0f, -0.405f, 0.05f})};
        const glm::vec3 pedals[2] = {WorldPoint(*pedalLeft, {0.0f, 0.02f, 0.0f}),
                                     WorldPoint(*pedalRight, {0.0f, 0.02f, 0.0f})};
        for (int side = 0; side < 2; ++side) {
            // Measured in the crank's plane: the feet sit a little inside the pedals' middles.
            const glm::vec2 sole{soles[side].y, soles[side].z};
            const glm::vec2 pedal{pedals[side].y, pedals[side].z};
            worst = std::max(worst, glm::distance(sole, pedal));
            EXPECT_LT(std::abs(soles[side].x - pedals[side].x), 0.09f) << "beside the pedal";
        }
        EXPECT_LT(Tilt(*pedalLeft), 0.5f);
        EXPECT_LT(Tilt(*pedalRight), 0.5f);
        float step = crank->angle() - last;
        if (step < -180.0f) step += 360.0f;
        EXPECT_GE(step, 0.0f) << "the crank only turns forward";
        turned += step;
        last = crank->angle();
    }
    EXPECT_LT(worst, 0.05f) << "a sole left its pedal by this many metres";
    EXPECT_NEAR(turned, 2.0f * 360.0f, 20.0f);

    // Off the saddle, the crank stays where it was let go.
    animations->Ride(nullptr);
    animations->Play("MovingBlend");
    const glm::quat resting = crankNode->transform().localRotation();
    world.Frames(30);
    EXPECT_EQ(crankNode->transform().localRotation(), resting);
}

TEST_F(PedalCrankTest, ACrankWhoseModelLacksANodeSaysWhich) {
    crank->pedalRight = "pedalBack";
    try {
        crank->Turn(0.25f);
        ADD_FAILURE() << "a crank without its right pedal turned";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("pedalBack"), std::string::npos) << error.what();
    }
}

}  // namespace
