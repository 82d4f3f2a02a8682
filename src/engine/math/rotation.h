#pragma once
// Rotations as they are authored (Euler angles in degrees) and the guards that glm leaves to us.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The rotation for Euler angles in degrees: roll about Z first, then pitch about X, then yaw
// about Y, each about the parent's axes (so yaw * pitch * roll). Positive pitch looks down,
// positive yaw turns right.
glm::quat EulerDegrees(glm::vec3 degrees);

// Normalising a zero vector gives NaN in glm; these return the fallback instead.
glm::vec3 SafeNormalize(glm::vec3 v, glm::vec3 fallback);
glm::quat SafeNormalize(glm::quat q);

}  // namespace engine
