#pragma once
// A template: an object tree described once in a file and instantiated any number of times
// (Scene::Instantiate). Loaded, checked and cached by Assets::LoadTemplate.

#include <memory>
#include <string>

#include "engine/assets/fields.h"

namespace engine {

class Assets;
struct JsonDocument;

class Template {
public:
    const std::string& path() const;  // under the assets folder, "templates/button.json"
    const std::string& file() const;  // as named in messages
    // The assets it was loaded from; std::logic_error once they are destroyed.
    Assets& assets() const;

private:
    friend class Assets;
    friend class SceneBuilder;

    Template() = default;
    // Reads the file and builds one scratch copy, so that every error shows at load.
    static TemplateRef Load(Assets& assets, const std::string& path);

    std::shared_ptr<const JsonDocument> _document;
    Assets* _assets = nullptr;
    std::weak_ptr<const void> _assetsAlive;
};

}  // namespace engine
