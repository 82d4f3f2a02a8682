// Helpers for navigation tests: stepping a world at 60 Hz and measuring clearance.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/navigation/navigation_world.h"

namespace engine::testing {

constexpr float kStep = 1.0f / 60.0f;

// Steps until `done` holds or `seconds` pass, calling `watch` after every step. Returns the
// time taken, or a negative number if `done` never held.
inline float StepUntil(NavigationWorld& world, const std::function<bool()>& done, float seconds,
                       const std::function<void()>& watch = {}) {
    const int steps = static_cast<int>(seconds / kStep);
    for (int i = 0; i < steps; ++i) {
        world.Step(kStep);
        if (watch) watch();
        if (done()) return static_cast<float>(i + 1) * kStep;
    }
    return -1.0f;
}

// Distance from a point to a box turned by nothing, given by its centre and half size.
inline float DistanceToBox(glm::vec2 p, glm::vec2 centre, glm::vec2 halfSize) {
    const glm::vec2 d = glm::max(glm::abs(p - centre) - halfSize, glm::vec2(0.0f));
    return glm::length(d);
}

}  // namespace engine::testing
