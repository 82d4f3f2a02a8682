#pragma once
// Models read from the assets folder and baked once, shared by every renderer that shows them:
// a hundred treadmills read one file and share one mesh per node.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/models/mesh_cache.h"
#include "engine/models/model.h"
#include "engine/models/model_mesh.h"
#include "engine/models/palette.h"

namespace engine {

class Assets;

class ModelLibrary {
public:
    ModelLibrary(Assets& assets, MeshCache& meshes) : _assets(assets), _meshes(meshes) {}

    // The model file at `path` ("models/person.json"), painted from the standard palette.
    // Throws AssetError naming the file and the field at fault.
    const Model& Get(std::string_view path);
    // Its nodes baked into the mesh cache, parts painted by palette name from `repaint` where it
    // names their colour. Baked once per model and repainting.
    const BakedModel& Baked(std::string_view path, const Palette& repaint);

    // Models read so far.
    std::size_t size() const { return _models.size(); }

private:
    Assets& _assets;
    MeshCache& _meshes;
    std::map<std::string, std::unique_ptr<Model>, std::less<>> _models;
    std::map<std::string, BakedModel, std::less<>> _baked;  // by path and repainting
};

}  // namespace engine
