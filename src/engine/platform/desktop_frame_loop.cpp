#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/platform/frame_loop.h"
#include "engine/platform/window.h"

namespace engine {

void RunFrameLoop(Window& window, const FrameFunction& frame) {
    using Clock = std::chrono::steady_clock;
    const bool swapPaces = window.SyncToSixtyHertz();
    auto last = Clock::now();
    auto next = last;
    for (;;) {
        const auto now = Clock::now();
        // A long stall (a debugger, a suspended laptop) counts as one slow frame, not a jump.
        const double seconds = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
        last = now;
        const FrameStep step = frame(seconds);
        if (step.stop) return;
        if (step.paused) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            next = Clock::now();
            continue;
        }
        if (!swapPaces) {
            const auto interval = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / std::max(step.framesPerSecond, 1)));
            next += interval;
            if (next < Clock::now()) next = Clock::now();  // behind: don't try to catch up
            std::this_thread::sleep_until(next);
        }
    }
}

}  // namespace engine
