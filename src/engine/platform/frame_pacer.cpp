/*
 * Keeps a due time that moves on in whole intervals, not from each callback's own time, so early
 * or late callbacks don't shift the rate.
 */
#include "engine/platform/frame_pacer.h"

#include <stdexcept>

namespace engine {

FramePacer::FramePacer(int rate) {
    framesPerSecond(rate);
}

void FramePacer::framesPerSecond(int rate) {
    if (rate < 1) throw std::invalid_argument("a frame pacer needs at least 1 frame a second");
    _framesPerSecond = rate;
    _interval = 1.0 / double(rate);
}

bool FramePacer::Due(double now) {
    if (!_started) {
        _started = true;
        _next = now + _interval;
        return true;
    }
    // At 60 frames a second this lets a callback through about 4.2 ms early.
    if (now < _next - _interval * 0.25) return false;
    _next += _interval;
    if (_next < now) _next = now + _interval;
    return true;
}

}  // namespace engine
