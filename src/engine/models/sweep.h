#pragma once
// Round shapes as a profile swept along an outline. The profile is a line in the (out, up)
// plane, from the bottom to the top; the outline is a closed loop in the ground plane. Swept
// round a circle of points with no inset, a profile makes a lathe (cylinder, cone, capsule,
// sphere, torus); round a rounded rectangle, a panel.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/models/mesh_data.h"

namespace engine {

struct ProfilePoint {
    glm::vec2 position{0.0f};  // x: outwards from the outline, y: up (metres)
    glm::vec2 normal{0.0f};    // unit length, in the same plane
};

struct OutlinePoint {
    glm::vec3 inset{0.0f};                // where the profile's x = 0 sits, on the ground plane
    glm::vec3 outward{1.0f, 0.0f, 0.0f};  // unit length, horizontal
};

// A profile along the polyline `corners`, each interior corner rounded by its `radii` entry
// (ends are never rounded; a radius of 0 keeps a hard edge). A quarter turn of rounding gets
// `quarterSteps` steps. Turning left as it goes up keeps the normals pointing out.
std::vector<ProfilePoint> RoundedProfile(const std::vector<glm::vec2>& corners,
                                         const std::vector<float>& radii, int quarterSteps);

// A circle of `steps` points round the Y axis, with no inset.
std::vector<OutlinePoint> CircleOutline(int steps);

// A rounded rectangle outline `halfSize` (x, z) with corners of `radius`.
std::vector<OutlinePoint> RoundedRectOutline(glm::vec2 halfSize, float radius, int quarterSteps);

// Sweeps the profile along the loop. With `capped`, closes the first and last rings with a fan
// from the outline's centre (needed where the profile ends away from the outline's inset).
MeshData Sweep(const std::vector<ProfilePoint>& profile, const std::vector<OutlinePoint>& outline,
               bool capped);

}  // namespace engine
