#pragma once
// A box whose edges and corners are rounded by one radius, built face by face so that the flat
// middle of each face is a single quad and the rounding carries all the vertices.

#include <glm/vec3.hpp>

#include "engine/models/mesh_data.h"

namespace engine {

// `size` is the whole box (metres); `radius` is at most half its smallest side. Each quarter
// turn of rounding is `quarterSteps` steps (even counts split evenly between two faces).
MeshData RoundedBoxMesh(glm::vec3 size, float radius, int quarterSteps);

}  // namespace engine
