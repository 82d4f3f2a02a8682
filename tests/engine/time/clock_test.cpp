/*
 * Drives a Clock by hand with Advance and checks its frame count, its scaled game time and its
 * unscaled time. The scale applies to the frames advanced after it is set, so the order of the
 * calls matters.
 */
#include "engine/time/clock.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Clock, FramesAddUpScaledAndUnscaledTime) {
    Clock clock;
    EXPECT_EQ(clock.frame(), 0u);
    EXPECT_EQ(clock.deltaTime(), 0.0f);

    clock.Advance(0.5);
    clock.timeScale(2.0);
    clock.Advance(0.25);
    EXPECT_EQ(clock.frame(), 2u);
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.5);
    // 0.5 at scale 1 plus 0.25 at scale 2 makes 1.0; unscaled, the same frames make 0.75.
    EXPECT_DOUBLE_EQ(clock.timeSinceStartPrecise(), 1.0);
    EXPECT_FLOAT_EQ(clock.unscaledTimeSinceStart(), 0.75f);

    clock.timeScale(0.0);  // paused: frames go on, game time stands still
    clock.Advance(1.0);
    EXPECT_EQ(clock.frame(), 3u);
    EXPECT_EQ(clock.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(clock.timeSinceStart(), 1.0f);
    EXPECT_FLOAT_EQ(clock.unscaledTimeSinceStart(), 1.75f);
}

TEST(Clock, KeepsPrecisionOverALongRun) {
    // A day at 60 frames a second: summing in float would drift by minutes.
    Clock clock;
    // 5,184,000 frames.
    const int frames = 24 * 60 * 60 * 60;
    for (int i = 0; i < frames; ++i) clock.Advance(1.0 / 60.0);
    EXPECT_NEAR(clock.timeSinceStartPrecise(), 86400.0, 1e-5);
    EXPECT_NEAR(clock.timeSinceStart(), 86400.0f, 0.01f);
}

TEST(Clock, RejectsNegativeOrNonFiniteTimes) {
    Clock clock;
    for (double bad : {-0.001, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(clock.Advance(bad), std::invalid_argument) << bad;
        EXPECT_THROW(clock.timeScale(bad), std::invalid_argument) << bad;
    }
    // The refused calls changed nothing: no frame was counted and the scale is still 1.
    EXPECT_EQ(clock.frame(), 0u);
    EXPECT_EQ(clock.timeScale(), 1.0);
}

}  // namespace
}  // namespace engine
