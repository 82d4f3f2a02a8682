#pragma once
// Turns a placed model into an instance of a world draw list, with a matrix per node. The game,
// which keeps a scene object per node, does the same from its own node matrices; this is the
// plain path for a model that stands still or is posed by hand.

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/models/model.h"
#include "engine/models/model_mesh.h"
#include "engine/world_draw_list.h"

namespace engine {

// Adds `model` (baked as `baked`) placed at `world`, in its rest pose or in `pose` (one
// transform per node); a model without parts adds nothing. Throws std::invalid_argument when
// `baked` is of another model, and as NodeMatrices does.
void AddModel(WorldDrawList& list, const Model& model, const BakedModel& baked,
              const glm::mat4& world, const std::vector<LocalTransform>* pose = nullptr);

}  // namespace engine
