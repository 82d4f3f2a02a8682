#include "engine/models/rounded_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// A coordinate across a face: the part on the inner box, and the slope of the rounding there
// (tan of the angle turned from the face's normal, from -1 at one edge to 1 at the other).
struct Across {
    float inner = 0.0f;
    float slope = 0.0f;
};

// Each face carries half of every rounded edge next to it: `steps` steps of an eighth turn.
std::vector<Across> AcrossFace(float innerHalf, int steps) {
    std::vector<Across> coordinates;
    for (int i = steps; i >= 0; --i)
        coordinates.push_back(
            {-innerHalf, -std::tan(glm::quarter_pi<float>() * float(i) / float(steps))});
    for (int i = 0; i <= steps; ++i)
        coordinates.push_back(
            {innerHalf, std::tan(glm::quarter_pi<float>() * float(i) / float(steps))});
    return coordinates;
}

}  // namespace

MeshData RoundedBoxMesh(glm::vec3 size, float radius, int quarterSteps) {
    const glm::vec3 inner = size * 0.5f - radius;
    const int steps = std::max(1, (quarterSteps + 1) / 2);
    MeshBuilder builder;
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        const std::vector<Across> alongU = AcrossFace(inner[u], steps);
        const std::vector<Across> alongV = AcrossFace(inner[v], steps);
        const uint32_t width = uint32_t(alongU.size());
        for (float side : {-1.0f, 1.0f}) {
            const uint32_t first = uint32_t(builder.vertexCount());
            for (const Across& b : alongV) {
                for (const Across& a : alongU) {
                    glm::vec3 direction(0.0f), base(0.0f);
                    direction[axis] = side;
                    direction[u] = a.slope;
                    direction[v] = b.slope;
                    base[axis] = side * inner[axis];
                    base[u] = a.inner;
                    base[v] = b.inner;
                    const glm::vec3 normal = glm::normalize(direction);
                    builder.AddVertex(base + normal * radius, normal);
                }
            }
            for (uint32_t row = 0; row + 1 < uint32_t(alongV.size()); ++row) {
                for (uint32_t column = 0; column + 1 < width; ++column) {
                    const uint32_t at = first + row * width + column;
                    builder.AddQuad(at, at + 1, at + width + 1, at + width);
                }
            }
        }
    }
    return builder.Finish();
}

}  // namespace engine
