#pragma once
// A model: a tree of named nodes (joints), each with a transform relative to its parent and
// the parts it carries. The game makes a scene object of each node so that animation moves
// joints, and draws each part as an instance of its primitive's mesh. Knows no GL.

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/draw_list.h"
#include "engine/models/primitive.h"

namespace engine {

// Where a node sits in its parent, or a part in its node.
struct LocalTransform {
    glm::vec3 position{0.0f};  // metres
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::mat4 matrix() const;  // scale, then rotate, then move
};

struct ModelPart {
    Primitive primitive;       // canonical
    LocalTransform transform;  // within its node
    Colour colour{1.0f};       // sRGB
    std::string colourName;    // the palette name it was given, so the game can repaint by name;
                               // empty where the file gave a hex colour
    float glow = 0.0f;
};

struct ModelNode {
    std::string name;
    int parent = -1;  // an index into the model's nodes, always below this node's; -1 for none
    LocalTransform transform;  // within the parent, or within the model for a top node
    std::vector<ModelPart> parts;
};

struct Model {
    std::string name;
    std::vector<ModelNode> nodes;  // parents before their children

    int find(std::string_view nodeName) const;  // -1 when there is no such node
};

// Each node's matrix within the model, from the nodes' own transforms, or from `pose` where it
// is given (one transform per node, as an animation sets them).
// Throws std::invalid_argument when a pose's size isn't the node count.
std::vector<glm::mat4> NodeMatrices(const Model& model,
                                    const std::vector<LocalTransform>* pose = nullptr);

}  // namespace engine
