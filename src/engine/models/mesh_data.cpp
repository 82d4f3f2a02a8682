/*
 * Collects vertices and triangles and hands them over as one finished mesh. Vertices go in first,
 * because a triangle reads its corners back by the index AddVertex returned, and that index isn't
 * checked; the bounds are measured last.
 */
#include "engine/models/mesh_data.h"

#include <utility>

#include <glm/geometric.hpp>

namespace engine {

uint32_t MeshBuilder::AddVertex(glm::vec3 position, glm::vec3 normal) {
    MeshVertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    return AddVertex(vertex);
}

uint32_t MeshBuilder::AddVertex(const MeshVertex& vertex) {
    _mesh.vertices.push_back(vertex);
    return uint32_t(_mesh.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    const MeshVertex& va = _mesh.vertices[a];
    const MeshVertex& vb = _mesh.vertices[b];
    const MeshVertex& vc = _mesh.vertices[c];
    const glm::vec3 across = glm::cross(vb.position - va.position, vc.position - va.position);
    // Areas below a square tenth of a millimetre are slivers at a pole or a hard edge.
    if (glm::dot(across, across) < 1e-16f) return;
    const glm::vec3 outward = va.normal + vb.normal + vc.normal;
    // Corners may come in either order: if the cross product lies along +Z and the normals do too,
    // the dot is positive and b and c change places.
    if (glm::dot(across, outward) > 0.0f) std::swap(b, c);
    _mesh.indices.push_back(a);
    _mesh.indices.push_back(b);
    _mesh.indices.push_back(c);
}

void MeshBuilder::AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(a, b, c);
    // Each half is tested alone, so a quad with two neighbouring corners merged still leaves one
    // triangle.
    AddTriangle(a, c, d);
}

MeshData MeshBuilder::Finish() {
    MeshData mesh = std::move(_mesh);
    _mesh = MeshData();
    if (!mesh.vertices.empty()) {
        mesh.bounds.min = mesh.bounds.max = mesh.vertices.front().position;
        for (const MeshVertex& vertex : mesh.vertices) {
            mesh.bounds.min = glm::min(mesh.bounds.min, vertex.position);
            mesh.bounds.max = glm::max(mesh.bounds.max, vertex.position);
        }
    }
    return mesh;
}

}  // namespace engine
