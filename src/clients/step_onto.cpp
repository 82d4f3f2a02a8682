/*
 * Blends a body's position and rotation from a starting pose to a target over a fixed time, with a
 * hop on the way.
 */
#include "clients/step_onto.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

namespace Game {

void StepOnto::Start(glm::vec3 position, glm::quat rotation) {
    _started = true;
    _time = 0.0f;
    // The target is reset too, so Target and Facing have to be called after Start.
    _fromPosition = _toPosition = position;
    _fromRotation = _toRotation = rotation;
}

void StepOnto::Advance(float seconds) {
    if (_started) _time = std::min(kSeconds, _time + std::max(0.0f, seconds));
}

// Eased in and out, so the client neither jerks off nor lands hard.
float StepOnto::Share() const {
    if (!_started) return 1.0f;
    const float t = std::clamp(_time / kSeconds, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec3 StepOnto::position() const {
    const float share = Share();
    const float t = _started ? std::clamp(_time / kSeconds, 0.0f, 1.0f) : 1.0f;
    glm::vec3 at = glm::mix(_fromPosition, _toPosition, share);
    // Follows plain time, not the eased share: at 0.15 s it adds the full 0.18 m.
    at.y += kHop * std::sin(3.14159265f * t);
    return at;
}

glm::quat StepOnto::rotation() const {
    return glm::slerp(_fromRotation, _toRotation, Share());
}

}  // namespace Game
