/*
 * Builds quaternions from authored angles, and normalises vectors and quaternions whose length may
 * be zero or nearly so.
 */
#include "engine/math/rotation.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

glm::quat EulerDegrees(glm::vec3 degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(radians.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat pitch = glm::angleAxis(radians.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat roll = glm::angleAxis(radians.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return yaw * pitch * roll;
}

glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback) {
    const float length = glm::length(v);
    // The negated test also catches a NaN length, since every comparison with NaN is false, so NaN
    // input gets the fallback too.
    if (!(length > 1e-12f)) return fallback;
    return v / length;
}

glm::quat SafeNormalize(glm::quat q) {
    const float length = glm::length(q);
    if (!(length > 1e-12f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return q / length;
}

}  // namespace engine
