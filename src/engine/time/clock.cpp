/*
 * Moves game and real time on by one frame, checking its input before it changes a member.
 */
#include "engine/time/clock.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

void Clock::timeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0.0) {
        throw std::invalid_argument(
            fmt::format("time scale must be finite and not negative, got {}", scale));
    }
    _timeScale = scale;
}

void Clock::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) {
        throw std::invalid_argument(
            fmt::format("a frame must last finite, non-negative seconds, got {}", seconds));
    }
    _frame += 1;
    _unscaledTime += seconds;
    // A new scale counts from the next Advance: at 0.5, a 0.02 second frame adds 0.01.
    _delta = seconds * _timeScale;
    _time += _delta;
}

}  // namespace engine
