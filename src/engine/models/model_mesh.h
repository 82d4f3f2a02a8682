#pragma once
// A model's parts baked into one mesh, painted in the parts' colours, each vertex naming the
// node that carries it. A node's parts never move apart and the renderer moves each node by its
// own matrix, so a whole model draws as one instance: a hundred treadmills, or every client in
// the gym whatever the colour of their shirt, cost one call a pass.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/models/mesh_cache.h"
#include "engine/models/model.h"
#include "engine/models/palette.h"
#include "engine/world_draw_list.h"

namespace engine {

constexpr MeshId kNoMesh = UINT32_MAX;

struct BakedModel {
    MeshId mesh = kNoMesh;  // kNoMesh for a model without parts
    // The palette names whose parts each instance paints in a colour of its own, in the order of
    // WorldInstance::paints.
    std::vector<std::string> paints;
};

// Every part, placed by its transform within its node and painted in its colour (or in the
// colour `repaint` holds under the part's palette name). Parts named in `paints` (at most
// kWorldPaints) take their colour from the instance, their own colour standing in where the
// instance gives none. Vertex node k is the model's node k. Throws std::invalid_argument for
// too many paints or a model of over 65536 nodes, and as MeshCache::Get does.
MeshData BakeModelMesh(const Model& model, MeshCache& meshes, const Palette* repaint = nullptr,
                       const std::vector<std::string>& paints = {});

// The model's mesh, added to `meshes`. Bake a model once (and once per set of paint names and
// fixed repainting) and share the result between all its copies.
BakedModel BakeModel(const Model& model, MeshCache& meshes, const Palette* repaint = nullptr,
                     const std::vector<std::string>& paints = {});

}  // namespace engine
