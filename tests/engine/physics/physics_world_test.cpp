#include "engine/physics/physics_world.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Walks `body` at `velocity`, set every frame as the game does, and calls `check` after each.
void Walk(PhysicsWorld& world, BodyId body, glm::vec2 velocity, float seconds,
          const std::function<void()>& check = {}) {
    const int frames = static_cast<int>(std::round(seconds / kStep));
    for (int i = 0; i < frames; ++i) {
        world.velocity(body, velocity);
        world.Advance(kStep);
        if (check) check();
    }
}

struct SlideCase {
    const char* name;
    std::function<void(PhysicsWorld&)> addWall;  // every wall's face is the line z = 0
    glm::vec2 start;
    float side;  // -1 walks up to the wall from below, +1 from above
};

TEST(PhysicsWorld, SlidesAlongAWallMetAtAnAngle) {
    const SlideCase cases[] = {
        {"wall from below",
         [](PhysicsWorld& w) {
             w.AddWall({{-50.0f, 0.0f}, {50.0f, 0.0f}});
         },
         {0.0f, -1.0f},
         -1.0f},
        {"wall from above",
         [](PhysicsWorld& w) {
             w.AddWall({{-50.0f, 0.0f}, {50.0f, 0.0f}});
         },
         {0.0f, 1.0f},
         1.0f},
        {"room walls from inside",
         [](PhysicsWorld& w) {
             w.AddWall({{-20.0f, -20.0f}, {20.0f, -20.0f}, {20.0f, 0.0f}, {-20.0f, 0.0f}}, true);
         },
         {0.0f, -1.0f},
         -1.0f},
        {"box",
         [](PhysicsWorld& w) {
             w.AddBox({0.0f, 0.5f}, {50.0f, 0.5f});
         },
         {0.0f, -1.0f},
         -1.0f},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        c.addWall(world);
        const BodyId player = world.AddBody(BodySettings{.position = c.start, .tag = "player"});
        // 4 m/s at 30 degrees into the wall: 3.46 m/s along it, 2 m/s against it.
        const glm::vec2 velocity(4.0f * std::cos(0.5236f), -c.side * 4.0f * std::sin(0.5236f));
        Walk(world, player, velocity, 3.0f, [&] {
            EXPECT_GE(c.side * world.position(player).y, 0.3f - 0.01f) << "went into the wall";
        });
        // Touching after 0.35 s, then sliding at the full speed along the wall to the end.
        EXPECT_NEAR(world.position(player).x, velocity.x * 3.0f, 0.05f);
        EXPECT_NEAR(world.position(player).y, c.side * 0.3f, 0.01f);
        EXPECT_NEAR(world.velocity(player).x, velocity.x, 0.01f);
    }
}

TEST(PhysicsWorld, FastBodiesDoNotPassThroughThinWalls) {
    // 60 m/s is a metre a step, far more than the wall's or the body's thickness.
    PhysicsWorld world;
    world.AddWall({{-50.0f, 0.0f}, {50.0f, 0.0f}});
    world.AddBox({0.0f, 20.0f}, {50.0f, 0.02f});  // a thin box further on, for the bounce back
    const BodyId player = world.AddBody(BodySettings{.position = {0.0f, 10.0f}});
    Walk(world, player, {8.0f, -60.0f}, 1.0f, [&] { ASSERT_GE(world.position(player).y, 0.29f); });
    Walk(world, player, {-8.0f, 60.0f}, 1.0f,
         [&] { ASSERT_LE(world.position(player).y, 20.0f - 0.02f - 0.29f); });
}

TEST(PhysicsWorld, DrawsBetweenStepsAtAnyFrameRate) {
    PhysicsWorld world;
    const BodyId ball = world.AddBody(BodySettings{.position = {0.0f, 0.0f}});
    world.velocity(ball, {1.0f, 0.0f});
    // Uneven frames: the drawn position runs one step behind game time, smoothly.
    const double frames[] = {0.007, 0.013, 0.021, 0.004, 0.033, 0.016, 0.001, 0.05, 0.011};
    double time = 0.0;
    for (double frame : frames) {
        world.Advance(frame);
        time += frame;
        const double drawn = std::max(0.0, time - kStep);
        EXPECT_NEAR(world.drawPosition(ball).x, drawn, 1e-4) << "at " << time << " s";
        EXPECT_EQ(world.stepCount(), static_cast<uint64_t>(time / kStep + 1e-9));
    }
    // A body moved by hand is drawn where it is at once, without a streak from the old place.
    world.position(ball, {-5.0f, 2.0f});
    EXPECT_EQ(world.drawPosition(ball), glm::vec2(-5.0f, 2.0f));
}

TEST(PhysicsWorld, CatchesUpALongFrameOnlySoFar) {
    PhysicsWorld world(kStep, 8);
    // A second-long stall runs 8 steps; the rest of the whole steps are dropped, the fraction kept.
    EXPECT_EQ(world.Advance(1.0 + 0.25 * kStep), 8);
    EXPECT_NEAR(world.interpolation(), 0.25f, 1e-3f);
    EXPECT_EQ(world.Advance(0.5 * kStep), 0);
    EXPECT_NEAR(world.interpolation(), 0.75f, 1e-3f);
    EXPECT_EQ(world.Advance(0.5 * kStep), 1);
}

TEST(PhysicsWorld, YawTurnsAsTheRestOfTheGameDoes) {
    // A long thin box turned by 45 degrees. A pebble on its long axis, found with glm's rotation
    // about +Y, is pushed out; its mirror image across the X axis lies clear and stays put.
    const float yaw = 0.7854f;
    const glm::vec4 onAxis = glm::rotate(glm::mat4(1.0f), yaw, glm::vec3(0.0f, 1.0f, 0.0f)) *
                             glm::vec4(1.5f, 0.0f, 0.0f, 1.0f);
    PhysicsWorld world;
    world.AddBox({0.0f, 0.0f}, {2.0f, 0.1f}, yaw);
    const glm::vec2 inside(onAxis.x, onAxis.z), mirror(onAxis.x, -onAxis.z);
    const BodyId pushed = world.AddBody(BodySettings{.position = inside, .radius = 0.05f});
    const BodyId clear = world.AddBody(BodySettings{.position = mirror, .radius = 0.05f});
    world.Advance(0.5);
    EXPECT_GT(glm::length(world.position(pushed) - inside), 0.05f);
    EXPECT_EQ(world.position(clear), mirror);
}

TEST(PhysicsWorld, StaleHandlesThrowAndRemovingTwiceIsIgnored) {
    PhysicsWorld world;
    const ShapeId box = world.AddBox({0.0f, 0.0f}, {1.0f, 1.0f});
    const BodyId body = world.AddBody(BodySettings{.position = {5.0f, 0.0f}});
    EXPECT_TRUE(world.Remove(box));
    EXPECT_FALSE(world.Remove(box));
    EXPECT_TRUE(world.Remove(body));
    EXPECT_FALSE(world.Remove(body));
    EXPECT_FALSE(world.Remove(BodyId{}));
    EXPECT_THROW(world.position(body), WorldError);
    EXPECT_THROW(world.velocity(body, {1.0f, 0.0f}), WorldError);
    // The slot is reused, but the old handle does not reach the new body.
    const BodyId next = world.AddBody(BodySettings{.position = {7.0f, 0.0f}});
    EXPECT_EQ(next.index, body.index);
    EXPECT_THROW(world.position(body), WorldError);
    EXPECT_EQ(world.position(next), glm::vec2(7.0f, 0.0f));
    // The box is gone: a body walks through where it stood.
    Walk(world, next, {-4.0f, 0.0f}, 2.0f);
    EXPECT_LT(world.position(next).x, -0.5f);
}

TEST(PhysicsWorld, RejectsShapesItCannotHold) {
    PhysicsWorld world;
    EXPECT_THROW(world.AddBox({0.0f, 0.0f}, {0.0f, 1.0f}), WorldError);
    EXPECT_THROW(world.AddCircle({0.0f, NAN}, 1.0f), WorldError);
    EXPECT_THROW(world.AddWall({{0.0f, 0.0f}}), WorldError);
    EXPECT_THROW(world.AddWall({{0.0f, 0.0f}, {0.0f, 0.0f}}), WorldError);
    EXPECT_THROW(world.AddBody(BodySettings{.radius = -1.0f}), WorldError);
    EXPECT_THROW(world.Advance(-1.0), WorldError);
    EXPECT_THROW(PhysicsWorld(0.0f), WorldError);
}

}  // namespace
}  // namespace engine
