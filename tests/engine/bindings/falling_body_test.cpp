// Bodies with a height of their own: a pushed ball flies its parabola over the ground plane,
// bounces lower each time, rests on the floor and rolls to a stop; pushes follow the mass.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "bound_scene.h"
#include "engine/bindings/rigidbody.h"

namespace engine {
namespace {

class FallingBodyTest : public ::testing::Test {
protected:
    Rigidbody& Ball(glm::vec3 at, bool falls = true, float density = 1.0f) {
        SceneObject& object = world.scene.Create("Ball");
        object.transform().position(at);
        Rigidbody& body = object.AddBehaviour<Rigidbody>();
        BodySettings settings = body.settings();
        settings.radius = 0.05f;
        settings.density = density;
        settings.tag = "ball";
        body.settings(settings);
        body.falls(falls);
        return body;
    }

    testing::BoundScene world;
};

TEST_F(FallingBodyTest, APushedBallFliesItsParabolaBouncesAndRollsToAStop) {
    Rigidbody& ball = Ball({0.0f, 0.05f, 0.0f});
    // Pushed before it joins the world, as a freshly spawned ball is.
    ball.Push({1.5f, 4.0f, 0.0f}, PushMode::VelocityChange);
    const SceneObject& object = ball.object();

    float peak = 0.0f;
    std::vector<float> landings;  // x where each bounce met the floor
    int bounces = 0;
    for (int frame = 0; frame < 600 && !ball.grounded(); ++frame) {
        world.Frame();
        peak = std::max(peak, object.transform().position().y);
        EXPECT_GE(object.transform().position().y, 0.05f - 1e-4f) << "sank into the floor";
        // The body bounces inside a step; the landing lies where the flight time puts it.
        if (ball.bounces() > bounces) {
            bounces = ball.bounces();
            landings.push_back(object.transform().position().x);
        }
    }
    ASSERT_TRUE(ball.grounded());
    const float g = 9.81f;
    EXPECT_NEAR(peak, 0.05f + 4.0f * 4.0f / (2.0f * g), 0.01f);
    ASSERT_GE(landings.size(), 2u);
    // First landing: 2 vx vy / g away, within the frame's travel.
    EXPECT_NEAR(landings[0], 2.0f * 1.5f * 4.0f / g, 1.5f / 60.0f + 0.01f);
    // The next hop is shorter by the bounce (0.5 by default): its flight time halves.
    EXPECT_NEAR(landings[1] - landings[0], 0.5f * landings[0], 0.03f);
    // Drawn a step behind, as on the ground plane: it sits on the floor a frame later.
    world.Frame();
    EXPECT_FLOAT_EQ(object.transform().position().y, 0.05f);

    // On the floor it rolls on and slows until it all but stops.
    const float rolling = glm::length(ball.velocity());
    EXPECT_GT(rolling, 1.0f) << "no friction in the air";
    world.Frames(300);
    EXPECT_LT(glm::length(ball.velocity()), 0.01f);
    EXPECT_FLOAT_EQ(object.transform().position().y, 0.05f);
}

TEST_F(FallingBodyTest, AnImpulseMovesALighterBodyFasterAndOnlyFallingBodiesRise) {
    Rigidbody& light = Ball({0.0f, 1.0f, 0.0f}, false, 1.0f);
    Rigidbody& heavy = Ball({0.0f, 1.0f, 2.0f}, false, 2.0f);
    world.Frame();
    const glm::vec3 impulse{0.0f, 3.0f, light.mass() * 2.0f};
    light.Push(impulse, PushMode::Impulse);
    heavy.Push(impulse, PushMode::Impulse);
    EXPECT_NEAR(light.velocity().y, 2.0f, 1e-4f);  // the ground plane's y is the world's z
    EXPECT_NEAR(heavy.velocity().y, 1.0f, 1e-4f);
    world.Frames(30);
    // Neither falls: their heights stay the game's, and the upward push is ignored.
    EXPECT_FLOAT_EQ(light.object().transform().position().y, 1.0f);
    EXPECT_FLOAT_EQ(heavy.object().transform().position().y, 1.0f);
    EXPECT_FALSE(light.grounded());
}

TEST_F(FallingBodyTest, ADroppedOrLiftedBallFallsFromWhereItsObjectIsPut) {
    Rigidbody& ball = Ball({0.0f, 2.0f, 0.0f});
    world.Frames(2);  // drawn a step behind
    EXPECT_LT(ball.object().transform().position().y, 2.0f);
    world.Frames(240);
    ASSERT_TRUE(ball.grounded());
    EXPECT_NEAR(glm::length(ball.velocity()), 0.0f, 1e-6f) << "a straight drop stays put";

    // Lifted by code, it falls again from there.
    ball.object().transform().position({1.0f, 1.0f, 0.0f});
    world.Frames(2);
    EXPECT_FALSE(ball.grounded());
    EXPECT_LT(ball.object().transform().position().y, 1.0f);
    EXPECT_NEAR(ball.object().transform().position().x, 1.0f, 1e-5f);

    EXPECT_THROW(ball.Push({NAN, 0.0f, 0.0f}, PushMode::VelocityChange), std::invalid_argument);
}

}  // namespace
}  // namespace engine
