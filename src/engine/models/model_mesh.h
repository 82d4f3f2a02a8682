#pragma once
// A model's parts baked into one mesh per node, painted in the parts' colours. A node's parts
// never move apart, so this costs nothing in motion and draws a node with one instance: a
// treadmill is three meshes, not a dozen, however many treadmills stand in the gym.

#include <cstdint>
#include <vector>

#include "engine/models/mesh_cache.h"
#include "engine/models/model.h"
#include "engine/models/palette.h"

namespace engine {

constexpr MeshId kNoMesh = UINT32_MAX;

struct BakedModel {
    std::vector<MeshId> nodeMeshes;  // one per node of the model; kNoMesh for a node of no parts
};

// One node's parts, each placed by its transform within the node and painted in its colour
// (or in the colour `repaint` holds under the part's palette name).
MeshData BakeNode(const ModelNode& node, MeshCache& meshes, const Palette* repaint = nullptr);

// Every node's mesh, added to `meshes`. Bake a model once (and once per repainting) and share
// the result between all its copies. Throws as MeshCache::Get does.
BakedModel BakeModel(const Model& model, MeshCache& meshes, const Palette* repaint = nullptr);

}  // namespace engine
