#include "walk_path.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/bindings/world_bindings.h"
#include "engine/navigation/navigation_world.h"

namespace Drive {

std::vector<glm::vec2> WalkPath(const engine::Scene& scene, glm::vec2 from, glm::vec2 to) {
    std::vector<glm::vec2> path;
    if (const engine::WorldBindings* worlds = engine::WorldBindings::Of(scene))
        path = worlds->navigation().FindPath(from, to);
    if (path.empty()) path = {from, to};
    return path;
}

glm::vec2 StickOffset(glm::vec2 position, glm::vec2 facing, glm::vec2 corner, float remaining,
                      float radiusPixels) {
    const glm::vec2 towards = corner - position;
    const float length = glm::length(towards);
    if (length < 1e-4f) return glm::vec2(0.0f);
    const glm::vec2 direction = towards / length;
    float share = std::clamp(remaining / 1.5f, 0.3f, 1.0f);
    // The player walks along its old facing while it turns: turn first, slowly.
    const float facingLength = glm::length(facing);
    if (facingLength > 1e-4f && glm::dot(facing / facingLength, direction) < 0.5f)
        share = std::min(share, 0.3f);
    // Stick up walks +Z and stick right +X, and screen pixels grow up and right.
    return direction * share * radiusPixels;
}

}  // namespace Drive
