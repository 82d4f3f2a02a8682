#include "engine/physics/ball_height.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/slot_pool.h"

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

TEST(BallHeight, EachBounceReachesRestitutionSquaredOfTheLastHeight) {
    // Dropped with its centre 2 m up: every peak is e^2 of the one before, over the rest height.
    const float radius = 0.1f, restitution = 0.5f;
    BallHeight ball(radius, restitution);
    ball.Throw(2.0f, 0.0f);
    std::vector<float> peaks;  // the highest sample between one bounce and the next
    for (int i = 0; i < 600 && !ball.resting(); ++i) {
        const int bounces = ball.bounces();
        ball.Step(kStep);
        EXPECT_GE(ball.height(), radius);
        if (ball.bounces() == 0) continue;
        if (ball.bounces() != bounces) peaks.push_back(ball.height());
        peaks.back() = std::max(peaks.back(), ball.height());
    }
    ASSERT_GE(peaks.size(), 3u);
    float expected = 1.9f;
    for (size_t k = 0; k < 3; ++k) {
        expected *= restitution * restitution;
        // Sampled at 60 Hz, a peak is seen up to half a step early: g (1/120 s)^2 / 2 = 0.3 mm.
        EXPECT_NEAR(peaks[k] - radius, expected, 1e-3f) << "bounce " << k + 1;
    }
    EXPECT_TRUE(ball.resting());
    EXPECT_FLOAT_EQ(ball.height(), radius);
    EXPECT_EQ(ball.verticalSpeed(), 0.0f);
}

TEST(BallHeight, DoesNotDependOnTheStepLength) {
    // A throw up from the floor, followed through three bounces with long and short steps.
    BallHeight coarse(0.2f, 0.7f), fine(0.2f, 0.7f);
    coarse.Throw(0.2f, 5.0f);
    fine.Throw(0.2f, 5.0f);
    for (int i = 0; i < 30; ++i) coarse.Step(0.1f);
    for (int i = 0; i < 3000; ++i) fine.Step(0.001f);
    EXPECT_EQ(coarse.bounces(), fine.bounces());
    EXPECT_GE(coarse.bounces(), 2);
    EXPECT_NEAR(coarse.height(), fine.height(), 2e-3f);
    EXPECT_NEAR(coarse.verticalSpeed(), fine.verticalSpeed(), 2e-3f);
    // One step across a whole bounce: up 5 m/s, back down after 2 v / g, and up again at e v.
    BallHeight once(0.2f, 0.7f);
    once.Throw(0.2f, 5.0f);
    once.Step(2.0f * 5.0f / 9.81f + 1e-4f);
    EXPECT_EQ(once.bounces(), 1);
    EXPECT_NEAR(once.verticalSpeed(), 3.5f, 2e-3f);
}

TEST(BallHeight, RejectsImpossibleBalls) {
    EXPECT_THROW(BallHeight(0.0f), WorldError);
    EXPECT_THROW(BallHeight(0.1f, 1.0f), WorldError);
    EXPECT_THROW(BallHeight(0.1f, 0.5f, -9.81f), WorldError);
    BallHeight ball(0.1f);
    EXPECT_THROW(ball.Step(-1.0f), WorldError);
    EXPECT_THROW(ball.Throw(NAN, 0.0f), WorldError);
}

}  // namespace
}  // namespace engine
