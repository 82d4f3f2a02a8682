#pragma once
// Models read from the assets folder and baked once, shared by every renderer that shows them:
// a hundred treadmills read one file and share one mesh.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // Baked into the mesh cache, the parts of the palette names in `paints` painted by each
    // instance and the others painted by palette name from `repaint` where it names their
    // colour. Baked once per model, paint names and repainting.
    const BakedModel& Baked(std::string_view path, const std::vector<std::string>& paints,
                            const Palette& repaint);

    // Models read so far.
    std::size_t size() const { return _models.size(); }

private:
    Assets& _assets;
    MeshCache& _meshes;
    std::map<std::string, std::unique_ptr<Model>, std::less<>> _models;
    std::map<std::string, BakedModel, std::less<>> _baked;  // by path, paints and repainting
};

}  // namespace engine
