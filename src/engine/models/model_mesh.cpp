/*
 * Copies the meshes of a model's parts into a single mesh, with each vertex moved into its node's
 * space and given its colour, node index and paint number. BakeModel stores the result in the same
 * cache that supplied the part meshes and returns its id with the paint names.
 */
#include "engine/models/model_mesh.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

namespace {

glm::u8vec4 PartColour(const ModelPart& part, const Palette* repaint) {
    Colour colour = part.colour;
    // A name that the repaint palette lacks leaves the part in its own colour.
    if (repaint && !part.colourName.empty())
        colour = repaint->find(part.colourName).value_or(part.colour);
    // Clamping first keeps each value within a byte: a glow of 0.2 becomes 51, and 1.5 becomes
    // 255.
    const glm::vec4 bytes(glm::clamp(glm::vec3(colour), 0.0f, 1.0f),
                          std::clamp(part.glow, 0.0f, 1.0f));
    return glm::u8vec4(glm::round(bytes * 255.0f));
}

// Counts from 1 because 0 means no paint: with paints {"red", "blue"}, a "blue" part gets 2.
uint8_t PaintOf(const ModelPart& part, const std::vector<std::string>& paints) {
    if (part.colourName.empty()) return 0;
    for (size_t i = 0; i < paints.size(); ++i)
        if (paints[i] == part.colourName) return uint8_t(i + 1);
    return 0;
}

}  // namespace

MeshData BakeModelMesh(const Model& model, MeshCache& meshes, const Palette* repaint,
                       const std::vector<std::string>& paints) {
    if (paints.size() > size_t(kWorldPaints))
        throw std::invalid_argument(fmt::format("{} paints {} colours per instance, at most {}",
                                                model.name, paints.size(), kWorldPaints));
    // Vertices store the node in 16 bits, so the highest index that fits is 65535.
    if (model.nodes.size() > 65536)
        throw std::invalid_argument(fmt::format("{} has {} nodes", model.name, model.nodes.size()));
    MeshData baked;
    // A default MeshBounds is a point at the origin and doesn't count as empty, so min is set
    // above max to mark nodes that have no vertices yet.
    MeshBounds nothing;
    nothing.min = glm::vec3(1.0f);
    nothing.max = glm::vec3(-1.0f);
    baked.nodeBounds.assign(model.nodes.size(), nothing);
    for (size_t n = 0; n < model.nodes.size(); ++n) {
        MeshBounds& bounds = baked.nodeBounds[n];
        for (const ModelPart& part : model.nodes[n].parts) {
            const MeshData& mesh = meshes.mesh(meshes.Get(part.primitive));
            const glm::mat4 place = part.transform.matrix();
            // Normals turn by the inverse transpose, which keeps them square to scaled surfaces.
            const glm::mat3 turnNormal = glm::transpose(glm::inverse(glm::mat3(place)));
            const glm::u8vec4 colour = PartColour(part, repaint);
            const uint8_t paint = PaintOf(part, paints);
            // A part's indices count from 0 and must be shifted past the vertices already baked:
            // after 24 of them, index 3 becomes 27.
            const uint32_t first = uint32_t(baked.vertices.size());
            for (const MeshVertex& vertex : mesh.vertices) {
                MeshVertex placed;
                placed.position = glm::vec3(place * glm::vec4(vertex.position, 1.0f));
                // The inverse transpose changes lengths, halving a normal under a uniform scale of
                // 2, so it is made unit length again.
                placed.normal = glm::normalize(turnNormal * vertex.normal);
                placed.colour = colour;
                placed.node = uint16_t(n);
                placed.paint = paint;
                // The first vertex replaces the empty marker, whose 1 and -1 would otherwise mix
                // into the result.
                if (bounds.empty()) bounds.min = bounds.max = placed.position;
                bounds.min = glm::min(bounds.min, placed.position);
                bounds.max = glm::max(bounds.max, placed.position);
                baked.vertices.push_back(placed);
            }
            for (uint32_t index : mesh.indices) baked.indices.push_back(first + index);
        }
    }
    bool any = false;
    for (const MeshBounds& bounds : baked.nodeBounds) {
        if (bounds.empty()) continue;
        baked.bounds.min = any ? glm::min(baked.bounds.min, bounds.min) : bounds.min;
        baked.bounds.max = any ? glm::max(baked.bounds.max, bounds.max) : bounds.max;
        any = true;
    }
    return baked;
}

BakedModel BakeModel(const Model& model, MeshCache& meshes, const Palette* repaint,
                     const std::vector<std::string>& paints) {
    BakedModel baked;
    baked.paints = paints;
    MeshData mesh = BakeModelMesh(model, meshes, repaint, paints);
    // A model without vertices adds nothing to the cache and keeps kNoMesh, which AddModel checks
    // for.
    if (!mesh.vertices.empty()) baked.mesh = meshes.Add(std::move(mesh));
    return baked;
}

}  // namespace engine
