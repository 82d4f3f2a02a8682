/*
 * Vector, rotation and curve helpers for gameplay code. They keep no state, and degenerate input
 * such as coinciding points or an empty mask gets a defined result instead of NaN.
 */
#include "core/debug/game_tools.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

glm::vec3 SafeNormalize(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0.0f);
}

bool GameTools::IsInRange(const glm::vec3& source, const glm::vec3& target, const float& range) {
    float sqrDistance = 0.0f;
    return IsInRange(source, target, range, sqrDistance);
}

bool GameTools::IsInRange(const glm::vec3& source, const glm::vec3& target, const float& range,
                          float& sqrDistance) {
    const glm::vec3 d = source - target;
    sqrDistance = d.x * d.x + d.y * d.y + d.z * d.z;
    // Comparing squares saves a square root. Points 3 and 4 apart on two axes give 25, which is
    // within a range of 5.
    return sqrDistance <= range * range;
}

glm::vec3 GameTools::GetOffsetPosition(const glm::vec3& sourcePosition,
                                       const glm::vec3& targetPosition, const float& offset) {
    const glm::vec3 v = targetPosition - sourcePosition;
    // From 0 to 10 with offset 2 this gives 8; an offset of 12 gives -2, behind the source.
    // Coinciding points return the source.
    return sourcePosition + SafeNormalize(v) * (glm::length(v) - offset);
}

glm::quat GameTools::LookAtTarget(const glm::vec3& sourcePosition,
                                  const glm::vec3& targetPosition) {
    const glm::vec3 forward(sourcePosition.x - targetPosition.x, 0.0f,
                            sourcePosition.z - targetPosition.z);
    // With no horizontal direction to normalise, the answer is the identity rotation; glm takes w
    // first.
    if (glm::length(forward) <= 0.00001f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::quatLookAt(glm::normalize(forward), glm::vec3(0.0f, 1.0f, 0.0f));
}

int GameTools::GetLayerIndexFromLayerMask(int32_t layerMask) {
    if (layerMask < 1) return 0;
    // The cast drops the fraction: 8 gives 3, and so does 10.
    return static_cast<int>(std::log2(static_cast<float>(layerMask)));
}

glm::vec3 GameTools::QuadraticBezierCurvePoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - t;
    return (2.0f * t * u) * p1 + (u * u) * p0 + (t * t) * p2;
}

void GameTools::QuadraticBezierCurve(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2,
                                     int numPoints, std::vector<glm::vec3>& points) {
    // Counts segments, not points: 10 yields eleven points, with t going from 0 to 1 in tenths.
    const int n = std::max(4, numPoints);
    points.assign(size_t(n) + 1, glm::vec3(0.0f));
    for (int i = 0; i <= n; ++i)
        points[size_t(i)] = QuadraticBezierCurvePoint(p0, p1, p2, float(i) / float(n));
}
