// A walker switched off leaves its object to code: it is out of the crowd, stays wherever code
// puts it, even off the floor, and on again walks back onto the floor from there.

#include <gtest/gtest.h>

#include "bound_scene.h"
#include "engine/bindings/navigation_agent.h"
#include "engine/bindings/navigation_shapes.h"

namespace engine {
namespace {

TEST(AgentMoving, OffLeavesTheObjectToCodeAndOnWalksBackOntoTheFloor) {
    testing::BoundScene world;
    SceneObject& room = world.scene.Create("Room");
    room.AddBehaviour<NavigationFloor>().size({6.0f, 6.0f});
    SceneObject& swimmer = world.scene.Create("Swimmer");
    swimmer.transform().position({0.0f, 0.0f, 0.0f});
    NavigationAgent& agent = swimmer.AddBehaviour<NavigationAgent>();
    world.bindings.Sync();
    world.navigation.BakeTiles();
    world.Frame();
    ASSERT_FALSE(agent.agent().empty());

    agent.moving(false);
    world.Frame();
    EXPECT_TRUE(agent.agent().empty()) << "still in the crowd";
    // Put in the water beyond the floor's edge, a metre down: it stays there.
    swimmer.transform().position({5.0f, -1.0f, 0.0f});
    world.Frames(120);
    EXPECT_EQ(swimmer.transform().position(), glm::vec3(5.0f, -1.0f, 0.0f));

    // Back on, from the edge of the water: it finds the floor again by itself.
    swimmer.transform().position({3.5f, 0.0f, 0.0f});
    agent.moving(true);
    world.Frames(180);
    ASSERT_FALSE(agent.agent().empty());
    EXPECT_LE(swimmer.transform().position().x, 3.0f + 0.05f);
    agent.destination({-2.0f, 0.0f, 0.0f});
    world.Frames(300);
    EXPECT_TRUE(agent.arrived());
    EXPECT_NEAR(swimmer.transform().position().x, -2.0f, 0.2f);
}

}  // namespace
}  // namespace engine
