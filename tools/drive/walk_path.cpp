#include "walk_path.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/bindings/static_colliders.h"
#include "engine/bindings/world_bindings.h"
#include "engine/navigation/navigation_world.h"
#include "engine/scene/scene.h"

namespace Drive {

namespace {

constexpr float kMargin = 4.0f;  // metres of floor around what a walk spans

glm::vec2 Ground(glm::vec3 point) {
    return glm::vec2(point.x, point.z);
}

// The navigation's turn about +Y for an object: +Z towards +X.
float Yaw(const engine::Transform& transform) {
    const glm::vec3 forward = transform.forward();
    return forward.x == 0.0f && forward.z == 0.0f ? 0.0f : std::atan2(forward.x, forward.z);
}

// A point of the object's ground plane in the world, as the colliders place theirs.
glm::vec2 Placed(const engine::Transform& transform, glm::vec2 local) {
    return Ground(transform.TransformPoint(glm::vec3(local.x, 0.0f, local.y)));
}

// A floor spanning the walk and every collider of the scene, round the colliders: for a scene
// that authors no navigation floor of its own.
std::vector<glm::vec2> PathRoundColliders(const engine::Scene& scene, glm::vec2 from,
                                          glm::vec2 to) {
    const auto boxes = scene.FindObjectsOfType<engine::BoxCollider>();
    const auto circles = scene.FindObjectsOfType<engine::CircleCollider>();
    const auto walls = scene.FindObjectsOfType<engine::WallCollider>();
    glm::vec2 low = glm::min(from, to), high = glm::max(from, to);
    auto span = [&](glm::vec2 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    };
    for (const auto* box : boxes) span(Placed(box->transform(), box->centre()));
    for (const auto* circle : circles) span(Placed(circle->transform(), circle->centre()));
    for (const auto* wall : walls)
        for (glm::vec2 point : wall->points()) span(Placed(wall->transform(), point));
    low -= kMargin;
    high += kMargin;

    engine::NavigationSettings settings;
    settings.worldMin = low - 1.0f;
    settings.worldMax = high + 1.0f;
    engine::NavigationWorld navigation(settings);
    navigation.AddFloor(low, high);
    for (const auto* box : boxes) {
        const engine::Transform& at = box->transform();
        const glm::vec3 scale = at.lossyScale();
        navigation.AddBoxObstacle(Placed(at, box->centre()),
                                  box->size() * glm::vec2(scale.x, scale.z) * 0.5f, Yaw(at));
    }
    for (const auto* circle : circles) {
        const engine::Transform& at = circle->transform();
        const glm::vec3 scale = at.lossyScale();
        navigation.AddCircleObstacle(Placed(at, circle->centre()),
                                     circle->radius() * std::max(scale.x, scale.z));
    }
    // A wall is a row of thin boxes, one a segment.
    for (const auto* wall : walls) {
        const std::vector<glm::vec2>& points = wall->points();
        const size_t segments = wall->loop() ? points.size() : points.size() - 1;
        for (size_t i = 0; i < segments; ++i) {
            const glm::vec2 a = Placed(wall->transform(), points[i]);
            const glm::vec2 b = Placed(wall->transform(), points[(i + 1) % points.size()]);
            const glm::vec2 along = b - a;
            const float length = glm::length(along);
            if (length < 1e-3f) continue;
            navigation.AddBoxObstacle((a + b) * 0.5f, glm::vec2(0.05f, length * 0.5f),
                                      std::atan2(along.x, along.y));
        }
    }
    navigation.BakeTiles(-1);
    return navigation.FindPath(from, to);
}

}  // namespace

std::vector<glm::vec2> WalkPath(const engine::Scene& scene, glm::vec2 from, glm::vec2 to) {
    std::vector<glm::vec2> path;
    if (const engine::WorldBindings* worlds = engine::WorldBindings::Of(scene))
        path = worlds->navigation().FindPath(from, to);
    if (path.empty()) path = PathRoundColliders(scene, from, to);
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
