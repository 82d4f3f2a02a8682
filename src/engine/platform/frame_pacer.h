#pragma once
// Decides, at each of the display's refresh callbacks, whether the game steps a frame, so that
// it runs at a set rate on any display at least that fast: some of the game's steps are per
// frame, so a 120 Hz screen must not run it twice as fast. Frames are due on a fixed schedule;
// on a 120 Hz display every second callback steps, on a 90 Hz one two in three.

namespace engine {

class FramePacer {
public:
    explicit FramePacer(int rate = 60);

    // Changes the rate from the next frame on. Throws std::invalid_argument below 1.
    void framesPerSecond(int rate);
    int framesPerSecond() const { return _framesPerSecond; }

    // Called at each refresh with the time in seconds on a steady clock; true when a frame is
    // due. A callback up to a quarter of a frame early counts (a display's callbacks jitter).
    // After a stall of more than a frame the schedule starts again from now: there is no burst
    // of frames to catch up.
    bool Due(double now);

private:
    int _framesPerSecond = 60;
    double _interval = 1.0 / 60.0;  // seconds
    double _next = 0.0;             // when the next frame is due
    bool _started = false;
};

}  // namespace engine
