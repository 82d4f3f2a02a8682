// Finger phases per frame, keys and focus.

#include "engine/input/input.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::PlatformEvent;
using engine::TouchPhase;
using Kind = PlatformEvent::Kind;

// The position may be left out where a test looks only at phases; the finger is then at the
// origin.
PlatformEvent Finger(Kind kind, int64_t finger, glm::vec2 position = {0, 0}) {
    PlatformEvent event;
    event.kind = kind;
    event.finger = finger;
    event.position = position;
    return event;
}

PlatformEvent Key(Kind kind, const char* name) {
    PlatformEvent event;
    event.kind = kind;
    event.key = name;
    return event;
}

PlatformEvent Plain(Kind kind) {
    PlatformEvent event;
    event.kind = kind;
    return event;
}

// Feeds one frame of events and returns the phases reported, as "finger:phase".
class Frames {
public:
    // BeginFrame has to come before the events, since it closes the last frame and they belong to
    // the new one. The input stays as this frame left it until the next call, so a test can go on
    // to ask it for positions and keys.
    std::vector<std::pair<int64_t, TouchPhase>> Next(const std::vector<PlatformEvent>& events) {
        input.BeginFrame();
        for (const PlatformEvent& event : events) input.Handle(event);
        std::vector<std::pair<int64_t, TouchPhase>> phases;
        for (int i = 0; i < input.touchCount(); ++i) {
            phases.emplace_back(input.touch(i).finger, input.touch(i).phase);
        }
        return phases;
    }
    engine::Input input;
};

using Phases = std::vector<std::pair<int64_t, TouchPhase>>;

TEST(Input, EachFingerReportsOnePhasePerFrame) {
    Frames frames;
    // The move in the same frame does not replace Began, but it does count for the position, which
    // is already (20, 10).
    EXPECT_EQ(
        frames.Next({Finger(Kind::FingerDown, 7, {10, 10}), Finger(Kind::FingerMove, 7, {20, 10})}),
        (Phases{{7, TouchPhase::Began}}));
    EXPECT_EQ(frames.input.touch(0).position, glm::vec2(20, 10));
    EXPECT_EQ(frames.Next({}), (Phases{{7, TouchPhase::Stationary}}));
    EXPECT_EQ(frames.Next({Finger(Kind::FingerMove, 7, {25, 14})}),
              (Phases{{7, TouchPhase::Moved}}));
    // The delta is measured from the last frame's position: (25, 14) less (20, 10) is (5, 4).
    EXPECT_EQ(frames.input.touch(0).deltaPosition, glm::vec2(5, 4));
    EXPECT_EQ(frames.Next({Finger(Kind::FingerUp, 7, {30, 14})}), (Phases{{7, TouchPhase::Ended}}));
    // An ended finger is reported for one frame and then dropped, so index 0 is out of range.
    EXPECT_EQ(frames.Next({}), Phases{});
    EXPECT_THROW(frames.input.touch(0), std::out_of_range);
}

TEST(Input, QuickTapsAreSpreadOverFrames) {
    Frames frames;
    // Down and up within one frame: Began now, Ended next.
    EXPECT_EQ(frames.Next({Finger(Kind::FingerDown, 1), Finger(Kind::FingerUp, 1)}),
              (Phases{{1, TouchPhase::Began}}));
    // Tapping again while the first tap ends: the second waits for the frame after.
    EXPECT_EQ(frames.Next({Finger(Kind::FingerDown, 1, {5, 5}), Finger(Kind::FingerUp, 1)}),
              (Phases{{1, TouchPhase::Ended}}));
    // No events arrive in this frame: the second tap was held back by the input and starts now,
    // with its own position.
    EXPECT_EQ(frames.Next({}), (Phases{{1, TouchPhase::Began}}));
    EXPECT_EQ(frames.input.touch(0).position, glm::vec2(5, 5));
    EXPECT_EQ(frames.Next({}), (Phases{{1, TouchPhase::Ended}}));
    EXPECT_EQ(frames.Next({}), Phases{});
}

TEST(Input, LosingFocusCancelsEveryFingerAndLetsGoOfKeys) {
    Frames frames;
    frames.Next({Finger(Kind::FingerDown, 1), Key(Kind::KeyDown, "w")});
    EXPECT_TRUE(frames.input.keyDown("w"));
    frames.Next({Key(Kind::KeyDown, "w")});  // a repeat is not a new press
    EXPECT_FALSE(frames.input.keyDown("w"));
    EXPECT_TRUE(frames.input.key("w"));

    // Finger 1 was already down and is cancelled at once. Finger 2 came down in this very frame,
    // and its one phase is Began.
    EXPECT_EQ(frames.Next({Finger(Kind::FingerDown, 2), Plain(Kind::FocusLost)}),
              (Phases{{1, TouchPhase::Canceled}, {2, TouchPhase::Began}}));
    EXPECT_TRUE(frames.input.focusLost());
    EXPECT_FALSE(frames.input.hasFocus());
    // No KeyUp event was sent: losing focus reports the release itself, so a key can't stay held
    // while the window is away.
    EXPECT_TRUE(frames.input.keyUp("w"));
    EXPECT_FALSE(frames.input.key("w"));
    // The finger that had only just begun is cancelled in its next frame.
    EXPECT_EQ(frames.Next({}), (Phases{{2, TouchPhase::Canceled}}));
    // Getting focus back does not bring the cancelled fingers back.
    EXPECT_EQ(frames.Next({Plain(Kind::FocusGained)}), Phases{});
    EXPECT_TRUE(frames.input.focusGained());
}

TEST(Input, ThePointerFollowsTheFirstFingerOrTheMouse) {
    Frames frames;
    // A move of a finger that is not down moves the pointer but makes no touch.
    frames.Next({Finger(Kind::FingerMove, 0, {3, 4})});  // the mouse, no button held
    EXPECT_EQ(frames.input.pointerPosition(), glm::vec2(3, 4));
    EXPECT_EQ(frames.input.touchCount(), 0);
    frames.Next({Finger(Kind::FingerDown, 5, {10, 10}), Finger(Kind::FingerDown, 6, {90, 90})});
    // Finger 6 moves first in the list, yet the pointer goes to (12, 10) with finger 5, which came
    // down first.
    frames.Next({Finger(Kind::FingerMove, 6, {80, 80}), Finger(Kind::FingerMove, 5, {12, 10})});
    EXPECT_EQ(frames.input.pointerPosition(), glm::vec2(12, 10));
    // Unlike a quick tap, a key pressed and let go within one frame reports both in that frame,
    // and is not held at its end.
    frames.Next({Key(Kind::KeyDown, "a"), Key(Kind::KeyUp, "a")});
    EXPECT_TRUE(frames.input.keyDown("a"));
    EXPECT_TRUE(frames.input.keyUp("a"));
    EXPECT_FALSE(frames.input.key("a"));
}

}  // namespace
