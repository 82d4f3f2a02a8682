#include "walk_path.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/navigation/navigation_world.h"
#include "engine/scene/scene.h"
#include "player/character/ground_physics.h"

namespace Drive {
namespace {

constexpr float kMargin = 4.0f;  // metres of floor around what the walk spans

glm::vec2 Ground(glm::vec3 point) {
    return glm::vec2(point.x, point.z);
}

}  // namespace

std::vector<glm::vec2> WalkPath(const engine::Scene& scene, glm::vec2 from, glm::vec2 to) {
    const std::vector<Game::GroundBox*> boxes = scene.FindObjectsOfType<Game::GroundBox>();
    glm::vec2 low = glm::min(from, to), high = glm::max(from, to);
    for (const Game::GroundBox* box : boxes) {
        low = glm::min(low, Ground(box->transform().position()));
        high = glm::max(high, Ground(box->transform().position()));
    }
    low -= kMargin;
    high += kMargin;

    engine::NavigationSettings settings;
    settings.worldMin = low - 1.0f;
    settings.worldMax = high + 1.0f;
    engine::NavigationWorld navigation(settings);
    navigation.AddFloor(low, high);
    for (const Game::GroundBox* box : boxes) {
        const engine::Transform& transform = box->transform();
        const glm::vec3 size = box->size * transform.lossyScale();
        const glm::vec3 forward = transform.forward();
        // The navigation turns the other way about +Y, as the physics does.
        navigation.AddBoxObstacle(Ground(transform.position()), glm::vec2(size.x, size.z) * 0.5f,
                                  -std::atan2(forward.x, forward.z));
    }
    navigation.BakeTiles(-1);
    std::vector<glm::vec2> path = navigation.FindPath(from, to);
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
