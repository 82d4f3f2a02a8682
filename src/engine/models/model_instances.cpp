#include "engine/models/model_instances.h"

#include <stdexcept>

#include <fmt/core.h>

namespace engine {

void AddModel(WorldDrawList& list, const Model& model, const BakedModel& baked,
              const glm::mat4& world, const std::vector<LocalTransform>* pose) {
    if (baked.nodeMeshes.size() != model.nodes.size())
        throw std::invalid_argument(fmt::format("{} has {} nodes, its baked meshes {}", model.name,
                                                model.nodes.size(), baked.nodeMeshes.size()));
    const std::vector<glm::mat4> nodes = NodeMatrices(model, pose);
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        if (baked.nodeMeshes[i] == kNoMesh) continue;
        WorldInstance instance;
        instance.mesh = baked.nodeMeshes[i];
        instance.world = world * nodes[i];
        list.instances.push_back(instance);
    }
}

}  // namespace engine
