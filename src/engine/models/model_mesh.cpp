#include "engine/models/model_mesh.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

namespace {

glm::u8vec4 PartColour(const ModelPart& part, const Palette* repaint) {
    Colour colour = part.colour;
    if (repaint && !part.colourName.empty())
        colour = repaint->find(part.colourName).value_or(part.colour);
    const glm::vec4 bytes(glm::clamp(glm::vec3(colour), 0.0f, 1.0f),
                          std::clamp(part.glow, 0.0f, 1.0f));
    return glm::u8vec4(glm::round(bytes * 255.0f));
}

}  // namespace

MeshData BakeNode(const ModelNode& node, MeshCache& meshes, const Palette* repaint) {
    MeshData baked;
    for (const ModelPart& part : node.parts) {
        const MeshData& mesh = meshes.mesh(meshes.Get(part.primitive));
        const glm::mat4 place = part.transform.matrix();
        // Normals turn by the inverse transpose, which keeps them square to scaled surfaces.
        const glm::mat3 turnNormal = glm::transpose(glm::inverse(glm::mat3(place)));
        const glm::u8vec4 colour = PartColour(part, repaint);
        const uint32_t first = uint32_t(baked.vertices.size());
        for (const MeshVertex& vertex : mesh.vertices) {
            MeshVertex placed;
            placed.position = glm::vec3(place * glm::vec4(vertex.position, 1.0f));
            placed.normal = glm::normalize(turnNormal * vertex.normal);
            placed.colour = colour;
            baked.vertices.push_back(placed);
        }
        for (uint32_t index : mesh.indices) baked.indices.push_back(first + index);
    }
    if (!baked.vertices.empty()) {
        baked.bounds.min = baked.bounds.max = baked.vertices.front().position;
        for (const MeshVertex& vertex : baked.vertices) {
            baked.bounds.min = glm::min(baked.bounds.min, vertex.position);
            baked.bounds.max = glm::max(baked.bounds.max, vertex.position);
        }
    }
    return baked;
}

BakedModel BakeModel(const Model& model, MeshCache& meshes, const Palette* repaint) {
    BakedModel baked;
    for (const ModelNode& node : model.nodes)
        baked.nodeMeshes.push_back(
            node.parts.empty() ? kNoMesh : meshes.Add(BakeNode(node, meshes, repaint)));
    return baked;
}

}  // namespace engine
