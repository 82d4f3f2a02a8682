#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// Frames stepped in `seconds` of a display that calls back at `hertz`, its callbacks late by up
// to `jitter` seconds in a repeating pattern.
int FramesStepped(engine::FramePacer& pacer, double hertz, double seconds, double jitter = 0.0) {
    int frames = 0;
    const int callbacks = int(std::lround(hertz * seconds));
    for (int i = 0; i < callbacks; ++i) {
        const double late = jitter * double((i * 7) % 5) / 4.0;
        if (pacer.Due(double(i) / hertz + late)) ++frames;
    }
    return frames;
}

TEST(FramePacer, StepsSixtyFramesASecondOnDisplaysAtLeastThatFast) {
    struct Case {
        double hertz;
        double jitter;
    };
    for (const Case& display :
         {Case{60.0, 0.0}, Case{60.0, 0.002}, Case{75.0, 0.0}, Case{90.0, 0.001}, Case{120.0, 0.0},
          Case{144.0, 0.001}, Case{240.0, 0.0}}) {
        engine::FramePacer pacer(60);
        const int frames = FramesStepped(pacer, display.hertz, 10.0, display.jitter);
        EXPECT_NEAR(frames, 600, 2) << display.hertz << " Hz, jitter " << display.jitter;
    }
}

TEST(FramePacer, ASlowerDisplayStepsAtEachCallback) {
    engine::FramePacer pacer(60);
    EXPECT_EQ(FramesStepped(pacer, 30.0, 10.0), 300);
}

TEST(FramePacer, AStallIsNotMadeUpWithABurst) {
    engine::FramePacer pacer(60);
    const double hertz = 120.0;
    for (int i = 0; i < 120; ++i) pacer.Due(double(i) / hertz);
    // Two seconds without a callback (a hidden page), then the display runs on at 120 Hz.
    int frames = 0;
    for (int i = 0; i < 12; ++i) {
        if (pacer.Due(3.0 + double(i) / hertz)) ++frames;
    }
    EXPECT_EQ(frames, 6);
}

TEST(FramePacer, FollowsAChangeOfRateAndRefusesNone) {
    engine::FramePacer pacer(60);
    pacer.framesPerSecond(30);
    EXPECT_NEAR(FramesStepped(pacer, 120.0, 10.0), 300, 2);
    EXPECT_THROW(pacer.framesPerSecond(0), std::invalid_argument);
    EXPECT_EQ(pacer.framesPerSecond(), 30);
}

}  // namespace
