/*
 * Composes node transforms into matrices in the model's space and finds nodes by name.
 */
#include "engine/models/model.h"

#include <stdexcept>

#include <fmt/core.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 LocalTransform::matrix() const {
    glm::mat4 m = glm::mat4_cast(rotation);
    // Scaling the rotation's columns equals rotation times scale, so the scale acts first, along
    // the unrotated axes.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

int Model::find(std::string_view nodeName) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == nodeName) return int(i);
    return -1;
}

std::vector<glm::mat4> NodeMatrices(const Model& model, const std::vector<LocalTransform>* pose) {
    if (pose && pose->size() != model.nodes.size())
        throw std::invalid_argument(fmt::format("a pose of {} transforms for {} nodes of {}",
                                                pose->size(), model.nodes.size(), model.name));
    std::vector<glm::mat4> matrices(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        const ModelNode& node = model.nodes[i];
        const glm::mat4 local = (pose ? (*pose)[i] : node.transform).matrix();
        // The parent's matrix is already final because parents come first. Without turns or
        // scales, a child at x = 1 under a parent at x = 2 lands at x = 3.
        matrices[i] = node.parent < 0 ? local : matrices[size_t(node.parent)] * local;
    }
    return matrices;
}

}  // namespace engine
