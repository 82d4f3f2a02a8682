#pragma once
// The application's loop. On the desktop it runs until the game stops, waiting for each frame;
// in a browser it hands each frame to the page's refresh callbacks and returns at once, keeping
// the frame function (and all it holds) for the life of the page. Either way the game runs at
// the rate it asks for, never faster on a faster display.

#include <functional>

namespace engine {

class Window;

struct FrameStep {
    bool stop = false;         // the game has ended: the loop ends
    bool paused = false;       // the application is in the background: nothing was drawn
    int framesPerSecond = 60;  // the rate the game wants from the next frame on
};

// `frame` runs one frame after `seconds` of real time (at most a tenth of a second, so that a
// stall counts as one slow frame) and says how to go on. Hiding a browser page runs one more
// frame at once, whose events carry the pause, and then keeps the save.
using FrameFunction = std::function<FrameStep(double seconds)>;
void RunFrameLoop(Window& window, const FrameFunction& frame);

}  // namespace engine
