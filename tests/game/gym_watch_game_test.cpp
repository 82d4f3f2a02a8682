// Whole games watched between frames: autoplayed for minutes, and the player pushed at every wall,
// gate and piece of equipment of the first room. Nobody passes through anything, and the player
// stays in the rooms that are bought.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "drive/driver.h"
#include "engine/bindings/static_colliders.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/gym_watch.h"

namespace {

Core::RunOptions Options(uint64_t seed) {
    Core::RunOptions options;
    options.assets = SPOTTER_ASSETS_DIR;
    options.seed = seed;
    return options;
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += fault + "\n";
    return text;
}

TEST(GymWatchGame, AutoplayedGamesKeepEveryoneInPlace) {
    for (const uint64_t seed : {1u, 5u}) {
        Drive::Driver driver(Options(seed));
        game_test::GymWatch watch(driver);
        driver.Run("frames 61");
        driver.Run("tap Start");
        driver.Run("play 420");
        const auto state = driver.State();
        EXPECT_EQ(state["errors"], 0) << "seed " << seed;
        // The watch saw a busy gym, not an empty one.
        EXPECT_GT(watch.looks(), 4000) << "seed " << seed;
        EXPECT_GT(watch.peopleSeen(), 4 * watch.looks()) << "seed " << seed;
        EXPECT_TRUE(watch.faults().empty()) << "seed " << seed << "\n" << Lines(watch.faults());
    }
}

// Standing at a hiring desk opens its staff window, which takes the touches until it is shut.
void CloseWindow(Drive::Driver& driver) {
    try {
        driver.Run("tap Close");
    } catch (const std::runtime_error&) {
    }
}

// The player's place on the ground, as the driver reports it.
glm::vec2 PlayerAt(Drive::Driver& driver) {
    const auto player = driver.State()["player"];
    return glm::vec2(player["x"].get<float>(), player["z"].get<float>());
}

// Walks to `start`, then holds the stick towards `direction` for 2.5 s; false when `start`
// can't be reached.
bool Push(Drive::Driver& driver, glm::vec2 start, glm::vec2 direction) {
    try {
        driver.Run(fmt::format("walk {} {}", start.x, start.y));
    } catch (const std::runtime_error&) {
        CloseWindow(driver);
        return false;
    }
    CloseWindow(driver);
    // Stick right walks +X and stick up +Z; the finger lands low in the middle of the screen.
    const glm::vec2 stick = glm::normalize(direction) * 80.0f;
    driver.Run("down 270 336");
    driver.Run(fmt::format("move {} {}", 270.0f + stick.x, 336.0f + stick.y));
    driver.Run("frames 150");
    driver.Run("up");
    CloseWindow(driver);
    return true;
}

TEST(GymWatchGame, ThePlayerIsStoppedByEveryWallGateAndMachineOfTheFirstRoom) {
    Drive::Driver driver(Options(1));
    game_test::GymWatch watch(driver, 1);
    driver.Run("frames 61");
    driver.Run("tap Start");
    driver.Run("frames 10");

    // Out of the building through the middle of each side of room 0, and on into room 1.
    const glm::vec2 middle(0.0f, 8.0f);
    for (const glm::vec2 side :
         {glm::vec2(0, -1), glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, 1)}) {
        const glm::vec2 start = middle + side * glm::vec2(5.0f, 6.9f);
        ASSERT_TRUE(Push(driver, start, side)) << start.x << ", " << start.y;
        const glm::vec2 end = PlayerAt(driver);
        EXPECT_GT(glm::dot(end - start, side), 0.4f) << "the push didn't move the player";
        EXPECT_TRUE(watch.faults().empty()) << Lines(watch.faults());
    }

    // Everything that stands in room 0, its walls, and the closed gate to room 1.
    std::vector<const engine::BoxCollider*> targets;
    for (const auto* box : driver.game().scene().FindObjectsOfType<engine::BoxCollider>()) {
        const std::string path = box->object().path();
        if (box->placed() && (path.rfind("World/Room0/", 0) == 0 || path == "World/Room1/Barrier" ||
                              path.rfind("World/Room1/Walls/Front", 0) == 0))
            targets.push_back(box);
    }
    ASSERT_GE(targets.size(), 10u);
    int held = 0;
    std::string missed;
    for (const engine::BoxCollider* target : targets) {
        const std::string name = target->object().path();
        // From a metre off one of its faces, the one most towards the room's middle that can be
        // walked to, straight at that face.
        const engine::GroundPose pose = target->pose();
        const glm::vec2 centre = engine::GroundPoint(pose, target->centre());
        const glm::vec2 half = target->size() * pose.scale * 0.5f;
        const glm::vec2 across(std::cos(pose.yaw), -std::sin(pose.yaw));
        const glm::vec2 along(std::sin(pose.yaw), std::cos(pose.yaw));
        std::vector<std::pair<glm::vec2, float>> faces = {
            {across, half.x}, {-across, half.x}, {along, half.y}, {-along, half.y}};
        std::sort(faces.begin(), faces.end(), [&](const auto& a, const auto& b) {
            return glm::dot(a.first, middle - centre) > glm::dot(b.first, middle - centre);
        });
        bool pushed = false;
        for (size_t face = 0; face < 2 && !pushed; ++face)
            pushed = Push(driver, centre + faces[face].first * (faces[face].second + 1.0f),
                          -faces[face].first);
        if (!pushed) {
            missed += name + " (not reached)\n";
            continue;
        }
        // It got there and was held at the outline, not let through.
        const float clearance = game_test::Clearance(*target, PlayerAt(driver));
        if (clearance < 0.5f)
            ++held;
        else
            missed += fmt::format("{} (stopped {:.2f} m short)\n", name, clearance);
        EXPECT_GT(clearance, 0.2f) << name;
        EXPECT_TRUE(watch.faults().empty()) << name << "\n" << Lines(watch.faults());
        if (!watch.faults().empty()) break;
    }
    // A client in the way may keep the player off a machine now and then; not from most.
    EXPECT_GE(held, int(targets.size()) - 2) << missed;
}

}  // namespace
