#pragma once
// An axis-aligned box in world space: what a detection area gives its owner, once, when the
// owner's entity is built. Metres.

#include <glm/vec3.hpp>

namespace Game {

struct Box {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size on each axis

    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }

    // Inside on the ground plane: the height is ignored and a point on an edge is outside, so a
    // box of no width or depth holds nothing.
    bool ContainsOnGround(const glm::vec3& point) const {
        const glm::vec3 low = min(), high = max();
        return point.x > low.x && point.x < high.x && point.z > low.z && point.z < high.z;
    }
};

}  // namespace Game
