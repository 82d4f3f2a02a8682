#pragma once
// The sums behind drawing the world that need no GL: the camera's matrices and frustum, the
// sun's shadow box fitted to what the camera sees, and which instances each pass draws, grouped
// by mesh. Kept apart from the GL so that culling and fitting are tested without a context.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/models/mesh_cache.h"
#include "engine/world_draw_list.h"

namespace engine {

// Six planes, normals pointing in, as (normal, offset): a point p is inside where
// dot(normal, p) + offset >= 0 for all six.
struct Frustum {
    std::array<glm::vec4, 6> planes;

    static Frustum FromMatrix(const glm::mat4& viewProjection);
    bool Touches(glm::vec3 centre, float radius) const;
};

struct CameraMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    Frustum frustum;
};

// The camera's matrices for a frame of `framebufferSize` pixels. Throws std::invalid_argument
// for a field of view outside (0, pi), or near and far planes that aren't 0 < near < far.
CameraMatrices CameraFor(const WorldCamera& camera, glm::ivec2 framebufferSize);

// The sun's orthographic view, fitted around the ground the camera sees (between the light's
// shadowBottom and shadowTop heights, no further than shadowDistance), reaching back towards the
// sun far enough to catch what stands outside the view but shades into it. The box is snapped to
// whole texels of a map `mapSize` wide, so shadow edges stand still while the camera pans.
struct ShadowView {
    glm::mat4 viewProjection{1.0f};  // world to the map's clip space
    Frustum frustum;
    float texelSize = 0.0f;  // metres covered by one texel of the map
};
ShadowView FitShadow(const WorldCamera& camera, const CameraMatrices& matrices,
                     const WorldLight& light, int mapSize);

// A run of instances that share a mesh, drawn with one call: `first` and `count` index the
// pass's order.
struct MeshRun {
    MeshId mesh = 0;
    uint32_t first = 0;
    uint32_t count = 0;
};

struct PassInstances {
    std::vector<uint32_t> order;  // indices into the list's instances, grouped by mesh
    std::vector<MeshRun> runs;
};

// The instances whose bounds touch `frustum` (only those that cast shadows, with
// `castersOnly`), grouped by mesh in the order each mesh first appears, keeping the list's
// order within a mesh; an instance of several nodes is in when any shown node is. Throws
// std::out_of_range for an instance whose mesh isn't in `meshes`, and std::invalid_argument for
// a mirroring matrix or node matrices that don't match the mesh's nodes or lie outside the list.
// Instances with a nonzero `skip[i]` are left out. With `seen` (one per instance of the list),
// what each test found is kept there from call to call (1 in, 2 out) and only instances at 0
// are tested: the caller sets 0 where an instance changed, and everywhere when the frustum did.
void SelectInstances(const WorldDrawList& list, const MeshCache& meshes, const Frustum& frustum,
                     bool castersOnly, PassInstances& out,
                     const std::vector<uint8_t>* skip = nullptr,
                     std::vector<uint8_t>* seen = nullptr);

}  // namespace engine
