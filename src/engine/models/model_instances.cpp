/*
 * Checks that a model and its baked mesh fit together, then appends a matrix per node and one
 * instance that refers to that run of matrices.
 */
#include "engine/models/model_instances.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/models/mesh_cache.h"

namespace engine {

void AddModel(WorldDrawList& list, const Model& model, const BakedModel& baked,
              const glm::mat4& world, const std::vector<LocalTransform>* pose) {
    if (baked.mesh == kNoMesh) {
        for (const ModelNode& node : model.nodes)
            if (!node.parts.empty())
                throw std::invalid_argument(
                    fmt::format("{} has parts, its baked model no mesh", model.name));
        return;
    }
    if (list.meshes && list.meshes->mesh(baked.mesh).nodeCount() != model.nodes.size())
        throw std::invalid_argument(fmt::format("{} has {} nodes, its baked mesh {}", model.name,
                                                model.nodes.size(),
                                                list.meshes->mesh(baked.mesh).nodeCount()));
    // Throws on a pose of the wrong size before the list is touched, so a failed call adds
    // nothing.
    const std::vector<glm::mat4> nodes = NodeMatrices(model, pose);
    WorldInstance instance;
    instance.mesh = baked.mesh;
    // Taken before the matrices go in: with 5 in the list and 3 nodes, the instance covers entries
    // 5 to 7.
    instance.firstNode = uint32_t(list.nodes.size());
    instance.nodeCount = uint32_t(nodes.size());
    for (const glm::mat4& node : nodes) list.nodes.push_back(world * node);
    list.instances.push_back(instance);
}

}  // namespace engine
