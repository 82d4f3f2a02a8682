/*
 * Reads model files and bakes them into the mesh cache, each behind a map that is filled on first
 * request. Baked goes through Get for the parsed model, then looks up its own map by a key built
 * from everything that shapes the mesh. Entries are never erased and a std::map does not move
 * them, so the references handed out last as long as the library.
 */
#include "engine/bindings/model_library.h"

#include <fmt/format.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/assets.h"
#include "engine/assets/json_document.h"
#include "engine/models/model_loader.h"

namespace engine {

const Model& ModelLibrary::Get(std::string_view path) {
    const std::string plain = Assets::CheckPath(path);
    const auto cached = _models.find(plain);
    if (cached != _models.end()) return *cached->second;
    // The entry is added only after reading and parsing succeed, so a file that fails is tried
    // again on the next call.
    const std::shared_ptr<const JsonDocument> document = _assets.LoadJson(plain);
    std::unique_ptr<Model> model;
    try {
        model = std::make_unique<Model>(
            ParseModel(document->value.dump(), document->file, Palette::Standard()));
    } catch (const ModelError& error) {
        // Callers then have one type to catch: ModelRenderer::Build handles only AssetError.
        throw AssetError(error.what());
    }
    return *_models.emplace(plain, std::move(model)).first->second;
}

const BakedModel& ModelLibrary::Baked(std::string_view path, const std::vector<std::string>& paints,
                                      const Palette& repaint) {
    const Model& model = Get(path);
    std::string key = Assets::CheckPath(path);
    // Names are joined in the order given, so "a", "b" and "b", "a" are two entries. Path "m.json"
    // with paint "coral" gives "m.json|coral", and each repainted colour adds its name and its r,
    // g and b.
    for (const std::string& name : paints) key += "|" + name;
    for (const auto& [name, colour] : repaint.entries())
        key += fmt::format("|{}={},{},{}", name, colour.r, colour.g, colour.b);
    const auto cached = _baked.find(key);
    if (cached != _baked.end()) return cached->second;
    return _baked.emplace(key, BakeModel(model, _meshes, &repaint, paints)).first->second;
}

}  // namespace engine
