/*
 * Works out on the CPU what the camera and the sun can see. CameraFor turns a camera into matrices
 * and frustum planes; FitShadow needs those matrices and builds the sun's counterpart. Either
 * frustum can then go to SelectInstances, which tests bounding spheres and groups the instances
 * that pass by mesh. Nothing is remembered here between calls: cached test results live in a
 * vector the caller owns.
 */
#include "engine/render/world_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/core.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/math/rotation.h"

namespace engine {

namespace {

// glm indexes matrices by column first, so a row has to be gathered from all four columns.
glm::vec4 Row(const glm::mat4& m, int row) {
    return {m[0][row], m[1][row], m[2][row], m[3][row]};
}

// The corners of the camera's frustum cut at `distance` metres, as seen from the camera.
void FarCorners(const WorldCamera& camera, float aspect, float distance, glm::vec3 out[4]) {
    const float halfHeight = std::tan(camera.verticalFov * 0.5f) * distance;
    const float halfWidth = halfHeight * aspect;
    // The corners go round the rectangle, so i and (i + 1) % 4 always share a side; FitShadow
    // relies on this.
    const glm::vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i)
        out[i] = camera.position + camera.rotation * glm::vec3(signs[i].x * halfWidth,
                                                               signs[i].y * halfHeight, distance);
}

// Adds the part of the segment from `a` to `b` that lies between the heights `bottom` and `top`.
void AddClipped(glm::vec3 a, glm::vec3 b, float bottom, float top, std::vector<glm::vec3>& out) {
    // The kept part runs from fraction `from` to fraction `to`. For heights 20 to -20 and a slab
    // of 0 to 10, t0 is 0.5 and t1 is 0.25; swapped, they give points at heights 10 and 0.
    float from = 0.0f, to = 1.0f;
    const float dy = b.y - a.y;
    // A level segment would divide by nearly zero, so it is kept whole or dropped whole.
    if (std::abs(dy) < 1e-6f) {
        if (a.y < bottom || a.y > top) return;
    } else {
        float t0 = (bottom - a.y) / dy, t1 = (top - a.y) / dy;
        if (t0 > t1) std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
        if (from > to) return;
    }
    out.push_back(a + (b - a) * from);
    out.push_back(a + (b - a) * to);
}

}  // namespace

// A point is inside when its clip x, y and z each lie between -w and w. Each clip coordinate is a
// matrix row dotted with the point, so -w <= x becomes the plane w + x.
Frustum Frustum::FromMatrix(const glm::mat4& viewProjection) {
    const glm::vec4 x = Row(viewProjection, 0), y = Row(viewProjection, 1),
                    z = Row(viewProjection, 2), w = Row(viewProjection, 3);
    Frustum frustum;
    frustum.planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    // Unit normals make the plane sums true distances, which Touches needs to compare them with a
    // radius.
    for (glm::vec4& plane : frustum.planes) plane /= glm::length(glm::vec3(plane));
    return frustum;
}

// Rejects a sphere only when it lies wholly behind one plane: at distance -3, radius 2 is out and
// radius 3 still in. A sphere outside near a corner of the frustum may pass, which costs a draw
// but loses nothing visible.
bool Frustum::Touches(glm::vec3 centre, float radius) const {
    for (const glm::vec4& plane : planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    return true;
}

CameraMatrices CameraFor(const WorldCamera& camera, glm::ivec2 framebufferSize) {
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(camera.verticalFov > 0.0f && camera.verticalFov < glm::pi<float>()))
        throw std::invalid_argument(
            fmt::format("camera field of view {} is not between 0 and pi", camera.verticalFov));
    if (!(camera.nearPlane > 0.0f && camera.farPlane > camera.nearPlane))
        throw std::invalid_argument(fmt::format("camera planes {} to {} are not 0 < near < far",
                                                camera.nearPlane, camera.farPlane));
    // Sizes are raised to at least 1, so an empty framebuffer doesn't divide by zero.
    const float aspect =
        float(std::max(framebufferSize.x, 1)) / float(std::max(framebufferSize.y, 1));
    CameraMatrices matrices;
    const glm::mat4 place = glm::translate(glm::mat4(1.0f), camera.position) *
                            glm::mat4_cast(SafeNormalize(camera.rotation));
    matrices.view = glm::inverse(place);
    matrices.projection =
        glm::perspective(camera.verticalFov, aspect, camera.nearPlane, camera.farPlane);
    matrices.viewProjection = matrices.projection * matrices.view;
    matrices.frustum = Frustum::FromMatrix(matrices.viewProjection);
    return matrices;
}

ShadowView FitShadow(const WorldCamera& camera, const CameraMatrices& matrices,
                     const WorldLight& light, int mapSize) {
    const glm::vec3 travel = SafeNormalize(light.sunDirection, glm::vec3(0.0f, -1.0f, 0.0f));
    // lookAt needs an up vector that isn't parallel to the view direction, so a nearly vertical
    // sun takes z instead of y.
    const glm::vec3 up = std::abs(travel.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The eye stays at the origin, so this matrix depends on the sun alone. If it followed the
    // camera, the texel grid snapped to below would move with it.
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), travel, up);

    // What the camera sees of the slab where things stand: the frustum's four long edges,
    // clipped to the slab's heights and to the shadow distance.
    const glm::vec4 xRow = Row(matrices.projection, 0);
    // The projection holds 1 / tan(fov / 2) for y and the same divided by the aspect for x, so
    // their ratio gives the aspect back: 1 / 0.5 = 2 for a 90 degree view twice as wide as high.
    const float aspect = matrices.projection[1][1] / std::max(xRow.x, 1e-6f);
    const float distance = std::min(camera.farPlane, std::max(light.shadowDistance, 1.0f));
    glm::vec3 nearCorners[4], farCorners[4];
    FarCorners(camera, aspect, camera.nearPlane, nearCorners);
    FarCorners(camera, aspect, distance, farCorners);
    std::vector<glm::vec3> seen;
    for (int i = 0; i < 4; ++i) {
        AddClipped(nearCorners[i], farCorners[i], light.shadowBottom, light.shadowTop, seen);
        // The far rectangle's sides matter when the long edges leave the slab early. For a level
        // camera inside the slab, its upright sides supply the points at full distance.
        AddClipped(farCorners[i], farCorners[(i + 1) % 4], light.shadowBottom, light.shadowTop,
                   seen);
    }
    if (seen.empty()) {  // looking at the sky: keep a small box round the camera
        seen.push_back(camera.position - glm::vec3(1.0f));
        seen.push_back(camera.position + glm::vec3(1.0f));
    }

    glm::vec3 low(INFINITY), high(-INFINITY);
    for (const glm::vec3& point : seen) {
        const glm::vec3 p = glm::vec3(lightView * glm::vec4(point, 1.0f));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Square and snapped to texels, so that panning slides the box by whole texels only.
    const float side = std::max(high.x - low.x, high.y - low.y) * 1.02f + 0.5f;
    // An extent of 100 gives a side of 102.5, and with 2048 texels a texel of about 0.05. A centre
    // at 10.12 then snaps down to about 10.11; the margin in the side makes room for that shift.
    const float texel = side / float(mapSize);
    const glm::vec2 centre = glm::floor(glm::vec2(low + high) * 0.5f / texel) * texel;
    const float half = side * 0.5f;
    // Casters up to the slab's height, standing off to the sun's side of the view.
    const float reach = (light.shadowTop - light.shadowBottom) / std::max(-travel.y, 0.2f) + 2.0f;
    // The near plane is moved back by `reach`. For a slab 10 high and travel.y of -0.5 that is 10
    // / 0.5 + 2 = 22; the floor of 0.2 caps it at 52 for a low sun.
    const glm::mat4 projection = glm::ortho(centre.x - half, centre.x + half, centre.y - half,
                                            centre.y + half, low.z - reach, high.z + 1.0f);
    ShadowView shadow;
    shadow.viewProjection = projection * lightView;
    shadow.frustum = Frustum::FromMatrix(shadow.viewProjection);
    shadow.texelSize = texel;
    return shadow;
}

namespace {

// Whether a mesh's bounds, placed by `world`, touch the frustum; hidden (all zeros) is false.
// Throws std::invalid_argument for a mirroring matrix.
bool Placed(const MeshBounds& bounds, const glm::mat4& world, const Frustum& frustum,
            uint32_t instance) {
    const glm::mat3 linear(world);
    const float determinant = glm::determinant(linear);
    if (determinant < 0.0f)
        throw std::invalid_argument(
            fmt::format("instance {} mirrors its mesh, which would draw it inside out", instance));
    // Only the all-zero matrix means hidden; one that merely flattens the mesh is still tested.
    if (determinant == 0.0f && world == glm::mat4(0.0f)) return false;
    const glm::vec3 centre = glm::vec3(world * glm::vec4(bounds.centre(), 1.0f));
    // The longest transformed axis scales the sphere. A 2 by 2 by 1 box has a half diagonal of
    // 1.5, so scales of 1, 3 and 2 give a radius of 4.5.
    const float stretch = std::sqrt(
        std::max({glm::length2(linear[0]), glm::length2(linear[1]), glm::length2(linear[2])}));
    const float radius = glm::length(bounds.size()) * 0.5f * stretch;
    return frustum.Touches(centre, radius);
}

// Whether any node of the instance touches the frustum. Every node is looked at, so that a
// mirroring matrix throws whatever the camera sees.
bool Seen(const WorldDrawList& list, const MeshData& mesh, const Frustum& frustum, uint32_t i) {
    const WorldInstance& instance = list.instances[i];
    if (instance.nodeCount == 0) return Placed(mesh.bounds, instance.world, frustum, i);
    // Checked before the loop, which indexes the node list and node bounds directly. The sum is
    // taken in size_t so that it doesn't wrap at 32 bits.
    if (instance.nodeCount != mesh.nodeCount() ||
        size_t(instance.firstNode) + instance.nodeCount > list.nodes.size())
        throw std::invalid_argument(fmt::format(
            "instance {} names {} node matrices from {} of {} for a mesh of {} nodes", i,
            instance.nodeCount, instance.firstNode, list.nodes.size(), mesh.nodeCount()));
    bool seen = false;
    for (uint32_t node = 0; node < instance.nodeCount; ++node) {
        const MeshBounds& bounds = mesh.nodeBounds.empty() ? mesh.bounds : mesh.nodeBounds[node];
        const glm::mat4& world = list.nodes[instance.firstNode + node];
        // A node with empty bounds can't make the instance seen, but its matrix must still not
        // mirror.
        if (bounds.empty()) {
            if (glm::determinant(glm::mat3(world)) < 0.0f)
                throw std::invalid_argument(
                    fmt::format("instance {} mirrors its mesh, which would draw it inside out", i));
            continue;
        }
        if (Placed(bounds, world, frustum, i)) seen = true;
    }
    return seen;
}

}  // namespace

void SelectInstances(const WorldDrawList& list, const MeshCache& meshes, const Frustum& frustum,
                     bool castersOnly, PassInstances& out, const std::vector<uint8_t>* skip,
                     std::vector<uint8_t>* seen) {
    // If a test below throws, `order` is left empty while `runs` may already hold counts, so `out`
    // must not be drawn.
    out.order.clear();
    out.runs.clear();
    // Each mesh's run, in the order meshes first appear; counted, then filled in place.
    std::vector<int> runOfMesh(meshes.size(), -1);
    std::vector<uint32_t> visible;
    visible.reserve(list.instances.size());
    for (uint32_t i = 0; i < uint32_t(list.instances.size()); ++i) {
        const WorldInstance& instance = list.instances[i];
        if (castersOnly && !instance.castsShadow) continue;
        // Instances left out here or above are not tested at all: their matrices go unchecked and
        // their `seen` entry stays as it was.
        if (skip && (*skip)[i]) continue;
        if (seen) {
            uint8_t& found = (*seen)[i];
            // A cached answer skips the mesh lookup and the matrix checks as well, so a changed
            // mesh or node range also needs its entry set to 0.
            if (found == 0) found = Seen(list, meshes.mesh(instance.mesh), frustum, i) ? 1 : 2;
            if (found != 1) continue;
        } else if (!Seen(list, meshes.mesh(instance.mesh), frustum, i)) {
            continue;
        }
        visible.push_back(i);
        int& run = runOfMesh[instance.mesh];
        if (run < 0) {
            run = int(out.runs.size());
            out.runs.push_back({instance.mesh, 0, 0});
        }
        ++out.runs[size_t(run)].count;
    }
    // Each run starts where the one before it ends. Visible instances 0, 1, 2 of meshes A, B, A
    // give counts 2 and 1, starts 0 and 2, and the order 0, 2, 1.
    uint32_t first = 0;
    for (MeshRun& run : out.runs) {
        run.first = first;
        first += run.count;
    }
    out.order.resize(visible.size());
    std::vector<uint32_t> filled(out.runs.size(), 0);
    // `visible` is in list order and each run fills from its front, which keeps the list's order
    // within a mesh.
    for (uint32_t i : visible) {
        const size_t run = size_t(runOfMesh[list.instances[i].mesh]);
        out.order[out.runs[run].first + filled[run]++] = i;
    }
}

}  // namespace engine
