// The one game clock. Nothing inside reads a wall clock: the app feeds it real frame times and the
// scripted driver feeds it fixed steps, so a run is repeatable. Time is kept in double seconds and
// handed out as float, which is plenty for a frame's maths; precise time is there for long runs.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    // Game time: real time multiplied by the time scale.
    float timeSinceStart() const { return static_cast<float>(_time); }
    double timeSinceStartPrecise() const { return _time; }
    float deltaTime() const { return static_cast<float>(_delta); }

    // Real time fed in, whatever the time scale.
    float unscaledTimeSinceStart() const { return static_cast<float>(_unscaledTime); }

    // Frames started so far; the first Advance starts frame 1.
    uint64_t frame() const { return _frame; }

    // How fast game time runs against real time: 1 is normal, 0 stops it. Never negative.
    double timeScale() const { return _timeScale; }
    void timeScale(double scale);

    // Starts a new frame that follows `seconds` of real time (finite, not negative).
    void Advance(double seconds);

private:
    double _time = 0.0;
    double _delta = 0.0;
    double _unscaledTime = 0.0;
    double _timeScale = 1.0;
    uint64_t _frame = 0;
};

}  // namespace engine
