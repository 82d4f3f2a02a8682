#pragma once
// A small corner of a gym built from the model files beside this header: a tiled floor on a
// lawn with trees, a low wall, a treadmill, an exercise cycle, a potted plant, a person, a lit
// purchase pad with its price, and a burst of confetti, under the game's camera.

#include <string>

#include "engine/models/mesh_cache.h"
#include "engine/models/model.h"
#include "engine/world_draw_list.h"

namespace engine {

// Reads tests/engine/render/diorama/<name>.json with the standard palette.
Model LoadDioramaModel(const std::string& name);

// The game's camera: pitched down about X only, looking towards +Z.
WorldCamera GameCamera();

// Fills `list` (using `meshes`) with the whole diorama.
void BuildDiorama(WorldDrawList& list, MeshCache& meshes);

}  // namespace engine
