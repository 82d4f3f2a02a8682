/*
 * Builds meshes by placing a copy of a profile at each point of a closed outline and joining
 * neighbouring copies with quads. RoundedProfile turns a few corners into points with normals, the
 * outline functions supply the loop, and Sweep combines the two. Profile points are joined in a
 * line while outline points wrap round, so an outline must not repeat its first point at the end.
 */
#include "engine/models/sweep.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// The outward normal of a profile edge that goes up the outside, anticlockwise.
glm::vec2 EdgeNormal(glm::vec2 direction) {
    // A quarter turn clockwise: an edge going up, (0, 1), faces out at (1, 0), and one going
    // outwards along the bottom, (1, 0), faces down at (0, -1).
    return {direction.y, -direction.x};
}

void Push(std::vector<ProfilePoint>& profile, glm::vec2 position, glm::vec2 normal) {
    if (!profile.empty()) {
        const ProfilePoint& last = profile.back();
        const bool samePlace = glm::distance(last.position, position) < 1e-6f;
        // Both place and normal must match for a point to be dropped. This removes the doubles
        // where an arc starts at the previous point, yet keeps the pair of normals that makes a
        // hard edge.
        if (samePlace && glm::dot(last.normal, normal) > 0.9999f) return;
    }
    profile.push_back({position, normal});
}

}  // namespace

// Neighbouring corners must differ, since each edge is normalized, and the radii must already fit
// their edges: nothing here shortens an arc that would run into the next.
std::vector<ProfilePoint> RoundedProfile(const std::vector<glm::vec2>& corners,
                                         const std::vector<float>& radii, int quarterSteps) {
    std::vector<ProfilePoint> profile;
    const size_t count = corners.size();
    if (count < 2) return profile;
    for (size_t i = 0; i < count; ++i) {
        const glm::vec2 corner = corners[i];
        if (i == 0) {
            Push(profile, corner, EdgeNormal(glm::normalize(corners[1] - corner)));
            continue;
        }
        const glm::vec2 in = glm::normalize(corner - corners[i - 1]);
        const glm::vec2 inNormal = EdgeNormal(in);
        if (i == count - 1) {
            Push(profile, corner, inNormal);
            continue;
        }
        const glm::vec2 out = glm::normalize(corners[i + 1] - corner);
        const glm::vec2 outNormal = EdgeNormal(out);
        // Rounding can push the dot product of two unit vectors just past 1, where acos would give
        // NaN.
        const float turn = std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f));
        const float radius = i < radii.size() ? radii[i] : 0.0f;
        if (radius <= 0.0f || turn < 1e-4f) {
            Push(profile, corner, inNormal);  // a hard edge: one place, two normals
            Push(profile, corner, outNormal);
            continue;
        }
        // The arc touches both edges `along` from the corner; its centre lies inside.
        const float along = radius * std::tan(turn * 0.5f);
        // For a cylinder corner at (0.5, -0.5) with radius 0.1, the turn is a right angle, so
        // `along` is 0.1 and the centre is (0.4, -0.4).
        const glm::vec2 centre = corner - in * along - inNormal * radius;
        const float from = std::atan2(inNormal.y, inNormal.x);
        float to = std::atan2(outNormal.y, outNormal.x);
        // atan2 jumps from half a turn to minus half a turn. Going from 170 to -170 degrees
        // becomes 170 to 190, the short left turn; a right turn would go the long way round.
        if (to < from) to += glm::two_pi<float>();
        // The small subtraction stops float error from adding a step to an exact fit. With 4
        // quarter steps, 90 degrees takes 4 and 120 degrees takes 5.33, rounded up to 6.
        const int steps =
            std::max(1, int(std::ceil(float(quarterSteps) * turn / glm::half_pi<float>() - 1e-3f)));
        for (int step = 0; step <= steps; ++step) {
            const float angle = from + (to - from) * float(step) / float(steps);
            const glm::vec2 normal(std::cos(angle), std::sin(angle));
            Push(profile, centre + normal * radius, normal);
        }
    }
    return profile;
}

std::vector<OutlinePoint> CircleOutline(int steps) {
    std::vector<OutlinePoint> outline;
    for (int i = 0; i < steps; ++i) {
        const float angle = glm::two_pi<float>() * float(i) / float(steps);
        outline.push_back({glm::vec3(0.0f), glm::vec3(std::cos(angle), 0.0f, std::sin(angle))});
    }
    return outline;
}

std::vector<OutlinePoint> RoundedRectOutline(glm::vec2 halfSize, float radius, int quarterSteps) {
    // The profile's reach is added back when swept: a half size of 1 by 0.5 with radius 0.2 insets
    // to 0.8 by 0.3.
    const glm::vec2 inner = glm::max(halfSize - radius, glm::vec2(0.0f));
    const glm::vec2 corners[4] = {
        {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
    std::vector<OutlinePoint> outline;
    for (int corner = 0; corner < 4; ++corner) {
        // Both ends of each quarter are included, so neighbouring corners have separate points
        // with the same direction, and the quads between them form the straight sides.
        for (int step = 0; step <= quarterSteps; ++step) {
            const float angle =
                glm::half_pi<float>() * (float(corner) + float(step) / float(quarterSteps));
            const glm::vec3 inset(corners[corner].x, 0.0f, corners[corner].y);
            outline.push_back({inset, glm::vec3(std::cos(angle), 0.0f, std::sin(angle))});
        }
    }
    return outline;
}

MeshData Sweep(const std::vector<ProfilePoint>& profile, const std::vector<OutlinePoint>& outline,
               bool capped) {
    MeshBuilder builder;
    const uint32_t around = uint32_t(outline.size());
    for (const ProfilePoint& point : profile) {
        for (const OutlinePoint& base : outline) {
            const glm::vec3 position =
                base.inset + base.outward * point.position.x + glm::vec3(0, point.position.y, 0);
            const glm::vec3 normal =
                base.outward * point.normal.x + glm::vec3(0, point.normal.y, 0);
            builder.AddVertex(position, glm::normalize(normal));
        }
    }
    // Adding 1 on the left, rather than subtracting from the size, keeps an empty profile from
    // wrapping round to a huge unsigned count.
    for (uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
        for (uint32_t i = 0; i < around; ++i) {
            const uint32_t next = (i + 1) % around;
            builder.AddQuad(ring * around + i, ring * around + next, (ring + 1) * around + next,
                            (ring + 1) * around + i);
        }
    }
    if (capped && !profile.empty()) {
        // Stays zero only if every outline point sits on the axis, as in a circle; that tells a
        // closed tip from a panel's flat middle.
        glm::vec3 insetReach(0.0f);
        for (const OutlinePoint& base : outline)
            insetReach = glm::max(insetReach, glm::abs(base.inset));
        const uint32_t ends[2] = {0, uint32_t(profile.size() - 1)};
        for (uint32_t ring : ends) {
            const ProfilePoint& point = profile[ring];
            // A ring that ends on a side has nothing to close; one on the axis has closed itself.
            if (std::abs(point.normal.y) < 0.999f) continue;
            if (point.position.x == 0.0f && insetReach == glm::vec3(0.0f)) continue;
            const glm::vec3 centre(0.0f, point.position.y, 0.0f);
            // The ring's own vertices serve as the fan's edge, which shades flat because their
            // normals are also vertical here.
            const uint32_t middle = builder.AddVertex(centre, glm::vec3(0, point.normal.y, 0));
            for (uint32_t i = 0; i < around; ++i)
                builder.AddTriangle(middle, ring * around + i, ring * around + (i + 1) % around);
        }
    }
    return builder.Finish();
}

}  // namespace engine
