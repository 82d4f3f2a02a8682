/*
 * Keeps the registries of config and catalog classes, and turns the catalog assets under the
 * assets root into live objects. LoadCatalogs finds the assets of each registered catalog class,
 * makes and reads them, and has every catalog load the configs its fields name. The path runs from
 * authored "type" to registered maker to object, so classes must be registered before loading
 * starts. An asset that does not fit stops the load with an exception.
 */
#include "core/configs/config.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/configs/configs_catalogs_manager.h"
#include "core/platform/services.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/assets.h"
#include "engine/assets/json_document.h"

namespace Core::Configs {
namespace {

// Built on the first call, so registrations made by static objects in other source files find a
// live list whatever the initialisation order.
std::vector<ConfigType>& ConfigTypes() {
    static std::vector<ConfigType> types;
    return types;
}

std::vector<CatalogType>& MutableCatalogTypes() {
    static std::vector<CatalogType> types;
    return types;
}

// The "type" member of a config asset, or "" when it has none.
std::string TypeOf(engine::Assets& assets, const std::string& path) {
    const auto document = assets.LoadJson(path);
    const auto found = document->value.find("type");
    return found != document->value.end() && found->is_string() ? found->get<std::string>() : "";
}

// Whether `type` is `declared` or derives from it through registered config classes.
bool DerivesFrom(const ConfigType& type, std::type_index declared) {
    // Climbs one base at a time. If C derives from B and a field declares B, the first pass
    // compares C and the second B, which matches. A base that was not registered ends the climb
    // with false, so intermediate classes need registering too.
    const ConfigType* at = &type;
    while (at) {
        if (at->type == declared) return true;
        const ConfigType* next = nullptr;
        for (const ConfigType& candidate : ConfigTypes())
            if (candidate.type == at->base) next = &candidate;
        at = next;
    }
    return false;
}

}  // namespace

void RegisterConfigType(ConfigType type) {
    ConfigTypes().push_back(std::move(type));
}

// The pointer goes into the registry's vector, so a later registration can invalidate it.
const ConfigType* FindConfigType(const std::string& name) {
    for (const ConfigType& type : ConfigTypes())
        if (type.name == name) return &type;
    return nullptr;
}

void RegisterCatalogType(CatalogType type) {
    MutableCatalogTypes().push_back(std::move(type));
}
const std::vector<CatalogType>& CatalogTypes() {
    return MutableCatalogTypes();
}

void ConfigsCatalog::ConfigSlot(const std::string& name, std::type_index declared,
                                std::shared_ptr<Config>& slot) {
    // Declaring a name again only redirects its slot; the declared class and the path already read
    // are kept.
    for (ConfigField& field : _fields)
        if (field.name == name) {
            field.slot = &slot;
            return;
        }
    _fields.push_back({name, declared, &slot, {}});
}

void ConfigsCatalog::Describe(engine::Fields& fields) {
    fields.Bool("selected", selected);
    // Reading the catalog asset fills the paths through these bindings, so the slots must be
    // declared before the read and LoadConfigs must come after it.
    for (ConfigField& field : _fields) fields.Text(field.name, field.path);
}

void ConfigsCatalog::LoadConfigs() {
    _configs.clear();
    if (_fields.empty()) throw ConfigError("Catalog " + assetName + " does not have any configs!");
    engine::Assets& assets = Platform::Assets();
    for (ConfigField& field : _fields) {
        *field.slot = nullptr;
        if (field.path.empty()) continue;  // an empty field is skipped
        const std::string typeName = TypeOf(assets, field.path);
        const ConfigType* type = FindConfigType(typeName);
        if (!type || !DerivesFrom(*type, field.declared))
            throw engine::AssetError(fmt::format(
                "{}: {}: \"{}\" holds a {}, not a config of the "
                "field's class",
                assetName, field.name, field.path, typeName.empty() ? "nothing" : typeName));
        std::shared_ptr<Config> config = type->make();
        assets.ReadObject(field.path, *config);
        // The key is the concrete class: two different classes derived from one base can share a
        // catalog, but two configs of the same class cannot, since GetConfig could return only
        // one.
        if (_configs.count(type->type))
            throw ConfigError(
                fmt::format("Catalog {} holds two configs of class {}", assetName, typeName));
        _configs[type->type] = config;
        *field.slot = config;
    }
}

const std::vector<std::shared_ptr<ConfigsCatalog>>& ConfigsCatalogsManager::LoadCatalogs() {
    _catalogs.clear();
    engine::Assets& assets = Platform::Assets();
    struct Found {
        std::string path;
        const CatalogType* type;
    };
    std::vector<Found> found;
    for (const CatalogType& type : CatalogTypes())
        for (const std::string& path : assets.FilesOfType(type.name))
            found.push_back({path, &type});
    // Sorting by path makes the catalog order independent of registration order, and that order
    // decides which catalog counts as first or last below.
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.path < b.path; });
    if (found.empty()) throw ConfigError("No catalogs found at any Resource folder root");

    std::vector<const CatalogType*> classes;
    std::vector<const CatalogType*> classOf;
    for (const Found& entry : found) {
        std::shared_ptr<ConfigsCatalog> catalog = entry.type->make();
        catalog->assetName = entry.path;
        assets.ReadObject(entry.path, *catalog);
        catalog->LoadConfigs();
        _catalogs.push_back(catalog);
        // Stays parallel to _catalogs: the same index gives a catalog and its class.
        classOf.push_back(entry.type);
        if (std::find(classes.begin(), classes.end(), entry.type) == classes.end())
            classes.push_back(entry.type);
    }
    // The chosen catalog of a class: the last one marked selected, else the first one.
    for (const CatalogType* type : classes) {
        ConfigsCatalog* chosen = nullptr;
        for (size_t i = 0; i < _catalogs.size(); ++i) {
            if (classOf[i] != type) continue;
            if (!chosen) chosen = _catalogs[i].get();
            if (_catalogs[i]->selected) chosen = _catalogs[i].get();
        }
        // Never null here, because a class enters the list only together with one of its catalogs.
        chosen->selected = true;
    }
    return _catalogs;
}

}  // namespace Core::Configs
