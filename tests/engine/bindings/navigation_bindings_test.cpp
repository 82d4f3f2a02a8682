// Navigation in the scene: floors and obstacles that come and go with their objects, and
// walkers whose objects follow them.

#include <gtest/gtest.h>

#include "bound_scene.h"
#include "engine/bindings/navigation_agent.h"
#include "engine/bindings/navigation_shapes.h"

namespace engine {
namespace {

class NavigationBindingsTest : public ::testing::Test {
protected:
    NavigationBindingsTest() {
        SceneObject& room = world.scene.Create("Room");
        room.AddBehaviour<NavigationFloor>().size({12.0f, 12.0f});
        SceneObject& counter = world.scene.Create("Counter", &room);
        counter.transform().position({0.0f, 0.0f, 0.0f});
        obstacle = &counter.AddBehaviour<NavigationObstacle>();
        obstacle->box({6.0f, 1.0f});  // a long counter across the way

        SceneObject& client = world.scene.Create("Client");
        client.transform().position({0.0f, 0.0f, -3.0f});
        agent = &client.AddBehaviour<NavigationAgent>();
    }

    glm::vec2 ClientAt() const {
        const glm::vec3 at = agent->object().transform().position();
        return {at.x, at.z};
    }

    // Frames until the client arrives, at most `seconds`; the time it took, or -1.
    float WalkUntilArrived(float seconds, float* closestToCounter = nullptr) {
        for (int frame = 1; frame <= int(seconds * 60.0f); ++frame) {
            world.Frame();
            const glm::vec2 at = ClientAt();
            if (closestToCounter) {
                const glm::vec2 outside = glm::max(glm::abs(at) - glm::vec2(3.0f, 0.5f), 0.0f);
                *closestToCounter = std::min(*closestToCounter, glm::length(outside));
            }
            if (agent->arrived()) return float(frame) / 60.0f;
        }
        return -1.0f;
    }

    testing::BoundScene world;
    NavigationObstacle* obstacle = nullptr;
    NavigationAgent* agent = nullptr;
};

TEST_F(NavigationBindingsTest, AWalkerGoesRoundAnObstacleToItsDestination) {
    world.bindings.Sync();
    world.navigation.BakeTiles();
    agent->destination({0.0f, 0.0f, 3.0f});  // straight across the counter
    EXPECT_FALSE(agent->arrived());
    float closest = 100.0f;
    const float took = WalkUntilArrived(20.0f, &closest);
    ASSERT_GT(took, 0.0f) << "never arrived; stands at " << ClientAt().x << ", " << ClientAt().y;
    EXPECT_LT(glm::distance(ClientAt(), glm::vec2(0.0f, 3.0f)), 0.2f);
    EXPECT_GT(closest, 0.2f) << "walked into the counter";
    // Round the end of the counter is longer than the 6 m straight line, at 1.4 m/s.
    EXPECT_GT(took, 6.0f / 1.4f);
    // It faces where it walked: toward +Z at the end, give or take.
    EXPECT_GT(agent->transform().forward().z, 0.5f);
    EXPECT_EQ(agent->transform().position().y, 0.0f);
}

TEST_F(NavigationBindingsTest, ObstaclesAndFloorsFollowActivation) {
    obstacle->object().SetActive(false);
    world.bindings.Sync();
    world.navigation.BakeTiles();
    EXPECT_TRUE(obstacle->obstacle().empty());
    agent->destination({0.0f, 0.0f, 3.0f});
    const float took = WalkUntilArrived(20.0f);
    ASSERT_GT(took, 0.0f);
    EXPECT_LT(took, 6.0f / 1.4f + 1.0f);  // straight through where the counter was

    // Closing the room takes its floor out, and the tiles it covered bake again.
    NavigationFloor* floor = world.scene.Find("Room")->GetBehaviour<NavigationFloor>();
    world.scene.Find("Room")->SetActive(false);
    world.bindings.Sync();
    EXPECT_TRUE(floor->floor().empty());
    EXPECT_GT(world.navigation.dirtyTileCount(), 0);
}

TEST_F(NavigationBindingsTest, AWalkerKeepsItsWalkWhileHiddenAndMovesWithItsObject) {
    world.bindings.Sync();
    world.navigation.BakeTiles();
    agent->destination({-5.0f, 0.0f, -3.0f});
    world.Frames(30);
    const AgentId first = agent->agent();
    ASSERT_FALSE(first.empty());
    agent->object().SetActive(false);
    world.Frames(30);
    EXPECT_TRUE(agent->agent().empty());
    EXPECT_FALSE(agent->arrived());

    // Put back somewhere else from code, it walks on from there.
    agent->object().transform().position({4.0f, 0.0f, -4.0f});
    agent->object().SetActive(true);
    world.Frame();
    EXPECT_LT(ClientAt().x, 4.0f);
    EXPECT_GT(ClientAt().x, 3.9f);
    ASSERT_GT(WalkUntilArrived(20.0f), 0.0f);
    EXPECT_LT(glm::distance(ClientAt(), glm::vec2(-5.0f, -3.0f)), 0.2f);
}

TEST_F(NavigationBindingsTest, ADrivenWalkerGoesWhereItsObjectIsAndNudgesOthersAside) {
    SceneObject& player = world.scene.Create("Player");
    player.transform().position({-5.0f, 0.5f, -3.2f});
    auto& walker = player.AddBehaviour<NavigationAgent>();
    walker.driven(true);
    walker.settings({0.32f, 5.0f, 8.0f, AgentPriority::Vip});
    world.bindings.Sync();
    world.navigation.BakeTiles();
    // Code walks the player at 3 m/s straight through the client standing at (0, -3).
    float closest = 100.0f;
    for (int frame = 0; frame < 3 * 60; ++frame) {
        const glm::vec3 to = player.transform().position() + glm::vec3(3.0f / 60.0f, 0.0f, 0.0f);
        player.transform().position(to);
        world.Frame();
        // The object is where code put it: the walker follows it, never the other way round.
        ASSERT_EQ(player.transform().position(), to);
        closest = std::min(closest, glm::distance(ClientAt(), glm::vec2(to.x, to.z)));
    }
    EXPECT_NEAR(glm::length(walker.velocity() - glm::vec2(3.0f, 0.0f)), 0.0f, 0.01f);
    EXPECT_GT(closest, 0.5f);
    EXPECT_GT(glm::distance(ClientAt(), glm::vec2(0.0f, -3.0f)), 0.2f);
}

}  // namespace
}  // namespace engine
