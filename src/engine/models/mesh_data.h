#pragma once
// A triangle mesh: smooth normals, a colour per vertex, no texture coordinates (parts are
// coloured flat and lit), and the box that bounds it. Primitives are built white; a model bakes
// all its parts into one mesh painted in their colours, each vertex naming the node that moves
// it. Knows no GL.

#include <cstdint>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};            // metres, in the mesh's own space
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit length, pointing out of the surface
    // sRGB in red, green and blue; alpha is the part's glow, 0..1 (light of its own colour).
    glm::u8vec4 colour{255, 255, 255, 0};
    uint16_t node = 0;  // which of the mesh's nodes moves this vertex (see WorldInstance)
    uint8_t paint = 0;  // 0 keeps `colour`; k takes the instance's paint k - 1 where it gives one
};

struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty() const { return min.x > max.x; }
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

// Triangles are listed so that they turn anticlockwise on screen when seen from outside, which
// in our left-handed space means cross(b - a, c - a) points into the surface.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    MeshBounds bounds;              // of all vertices, each in its node's own space
    // For a mesh of several nodes, the bounds of each node's vertices in that node's space (a
    // node without vertices has min above max); empty for a mesh of one node.
    std::vector<MeshBounds> nodeBounds;

    size_t triangleCount() const { return indices.size() / 3; }
    size_t nodeCount() const { return nodeBounds.empty() ? 1 : nodeBounds.size(); }
};

// Appends triangles to a mesh, ordering each so that it faces the way its vertex normals do and
// dropping those with no area (where a ring of a lathe closes on its axis, say).
class MeshBuilder {
public:
    uint32_t AddVertex(glm::vec3 position, glm::vec3 normal);
    uint32_t AddVertex(const MeshVertex& vertex);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);  // a-b-c-d around the edge
    size_t vertexCount() const { return _mesh.vertices.size(); }
    // Takes the mesh with its bounds worked out. The builder is empty afterwards.
    MeshData Finish();

private:
    MeshData _mesh;
};

}  // namespace engine
