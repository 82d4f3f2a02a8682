/*
 * Builds scene objects from JSON documents, either straight into a scene or from a template that
 * can be placed many times. Both scene functions run a SceneBuilder through the same order: build,
 * check required references, then wake. A failure in the first two steps discards what was built
 * and passes the exception on, so no behaviour is woken in a half-built tree. Loading a template
 * checks its outer shape, then proves the contents by building them once in a throwaway scene.
 */
#include "engine/scene/template.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/assets.h"
#include "engine/assets/json_document.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_builder.h"

namespace engine {

void Scene::Load(Assets& assets, std::string_view path) {
    const std::shared_ptr<const JsonDocument> document = assets.LoadJson(path);
    SceneBuilder builder(*this, assets, nullptr);
    try {
        builder.BuildScene(*document);
        builder.CheckRequired();
    } catch (...) {
        builder.Discard();
        throw;
    }
    // Waking comes last, and outside the try: an exception from here goes to the caller without a
    // Discard.
    builder.Awake();
}

SceneObject& Scene::Instantiate(const Template& source, SceneObject* parent) {
    // Checked before the builder exists, so a refused parent leaves the scene as it was.
    if (parent && (&parent->scene() != this || parent->destroyed())) {
        throw std::logic_error("Instantiate: the parent is destroyed or in another scene");
    }
    SceneBuilder builder(*this, source.assets(), parent);
    SceneObject* root = nullptr;
    try {
        root = &builder.BuildTemplate(source);
        builder.CheckRequired();
    } catch (...) {
        builder.Discard();
        throw;
    }
    builder.Awake();
    return *root;
}

const std::string& Template::path() const {
    return _document->path;
}

const std::string& Template::file() const {
    return _document->file;
}

Assets& Template::assets() const {
    // The raw pointer can't tell that its target is gone; the weak pointer expires with the
    // lifetime token and is asked first.
    if (_assetsAlive.expired()) {
        throw std::logic_error(fmt::format("{}: the assets it came from are gone", file()));
    }
    return *_assets;
}

TemplateRef Template::Load(Assets& assets, const std::string& path) {
    // The constructor is private, which std::make_shared could not reach, hence the plain new.
    std::shared_ptr<Template> loaded(new Template());
    loaded->_document = assets.LoadJson(path);
    loaded->_assets = &assets;
    loaded->_assetsAlive = assets.lifetime();

    const Json& value = loaded->_document->value;
    const std::string& file = loaded->_document->file;
    const char* shape = R"(expected a template {"type": "Template", "object": {...}})";
    if (!value.is_object()) throw AssetError(fmt::format("{}: {}", file, shape));
    const auto type = value.find("type");
    const auto object = value.find("object");
    if (type == value.end() || *type != "Template" || object == value.end() ||
        !object->is_object()) {
        throw AssetError(fmt::format("{}: {}", file, shape));
    }
    // Extra members are errors rather than ignored: {"type": "Template", "object": {}, "name":
    // "x"} throws and names "name".
    for (const auto& member : value.items()) {
        if (member.key() != "type" && member.key() != "object") {
            throw AssetError(fmt::format("{}: template: unknown field \"{}\"", file, member.key()));
        }
    }

    // A scratch copy reads every field now. Required references wait for the real copies:
    // the scene that places a template may be the one that fills them.
    Scene scratch;
    SceneBuilder builder(scratch, assets, nullptr);
    builder.BuildTemplate(*loaded);
    builder.Discard();
    return loaded;
}

}  // namespace engine
