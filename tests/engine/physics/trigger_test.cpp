#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Counts what a trigger reports, and checks that enters and exits alternate per body.
struct Recorder {
    int enters = 0;
    int exits = 0;
    std::vector<uint64_t> steps;  // the world's step count at each event
    bool inside = false;
    bool outOfOrder = false;
    const PhysicsWorld* world = nullptr;

    TriggerCallback callback() {
        return [this](const TriggerEvent& event) {
            if (event.entered == inside) outOfOrder = true;
            inside = event.entered;
            (event.entered ? enters : exits) += 1;
            steps.push_back(world->stepCount());
        };
    }
};

struct Scene {
    PhysicsWorld world;
    Recorder recorder;
    TriggerId area;
    BodyId player;

    // A 2 m square area at x = 5, and the player walking towards it from the origin at 4 m/s.
    Scene() {
        recorder.world = &world;
        area = world.AddTriggerBox({5.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, "player", recorder.callback());
        player = world.AddBody(BodySettings{.position = {0.0f, 0.0f}, .tag = "player"});
    }

    void Walk(float seconds) {
        for (int i = 0; i < static_cast<int>(std::round(seconds / kStep)); ++i) {
            if (!world.bodiesInside(area).empty() || world.position(player).x < 10.0f) {
                world.velocity(player, {4.0f, 0.0f});
            }
            world.Advance(kStep);
        }
    }
};

TEST(Triggers, ReportOneEnterAndOneExitPerPassForTheWatchedTagOnly) {
    Scene scene;
    // A ball rolls through the same area alongside the player: the area does not watch balls.
    const BodyId ball =
        scene.world.AddBody(BodySettings{.position = {0.0f, 0.8f}, .radius = 0.1f, .tag = "ball"});
    scene.world.velocity(ball, {4.0f, 0.0f});
    scene.Walk(3.0f);
    EXPECT_EQ(scene.recorder.enters, 1);
    EXPECT_EQ(scene.recorder.exits, 1);
    EXPECT_FALSE(scene.recorder.outOfOrder);
    // The player's edge (radius 0.3) meets the area's edge (x = 4) after 3.7 / 4 s = 55.5 steps,
    // and leaves it (x = 6.3) after 6.3 / 4 s = 94.5 steps.
    ASSERT_EQ(scene.recorder.steps.size(), 2u);
    EXPECT_NEAR(static_cast<double>(scene.recorder.steps[0]), 56.0, 1.0);
    EXPECT_NEAR(static_cast<double>(scene.recorder.steps[1]), 95.0, 1.0);
}

TEST(Triggers, RemovingTheAreaOrTheBodyInsideEndsTheVisit) {
    const std::function<void(Scene&)> removals[] = {
        [](Scene& s) { EXPECT_TRUE(s.world.Remove(s.area)); },
        [](Scene& s) { EXPECT_TRUE(s.world.Remove(s.player)); },
    };
    for (const auto& remove : removals) {
        Scene scene;
        scene.Walk(1.2f);  // standing in the area now
        ASSERT_EQ(scene.recorder.enters, 1);
        scene.world.velocity(scene.player, {0.0f, 0.0f});
        remove(scene);
        EXPECT_EQ(scene.recorder.exits, 0) << "delivered outside a step";
        scene.world.Advance(kStep);
        EXPECT_EQ(scene.recorder.exits, 1);
        scene.world.Advance(1.0);
        EXPECT_EQ(scene.recorder.enters, 1);
        EXPECT_EQ(scene.recorder.exits, 1);
        EXPECT_FALSE(scene.recorder.outOfOrder);
    }
}

TEST(Triggers, CallbacksMayChangeTheWorld) {
    // On entry the area removes itself and walls the player in: Box2D forbids both during a step,
    // so this holds only if events really wait until after it.
    PhysicsWorld world;
    int enters = 0, exits = 0;
    TriggerId area;
    area = world.AddTriggerCircle({3.0f, 0.0f}, 1.0f, "player", [&](const TriggerEvent& event) {
        if (!event.entered) {
            ++exits;
            return;
        }
        ++enters;
        EXPECT_EQ(event.trigger, area);
        EXPECT_TRUE(world.Remove(area));
        world.AddBox({3.0f, 0.0f}, {0.1f, 3.0f});
        EXPECT_THROW(world.Advance(kStep), WorldError);
    });
    const BodyId player = world.AddBody(BodySettings{.position = {0.0f, 0.0f}, .tag = "player"});
    for (int i = 0; i < 120; ++i) {
        world.velocity(player, {4.0f, 0.0f});
        world.Advance(kStep);
    }
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_LT(world.position(player).x, 3.0f - 0.1f - 0.29f) << "the new wall holds";
    EXPECT_FALSE(world.Remove(area));
    EXPECT_THROW(world.bodiesInside(area), WorldError);
}

}  // namespace
}  // namespace engine
