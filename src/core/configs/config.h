#pragma once
// Configs are authored data assets; catalogs group them. Each catalog class names its config
// fields, each with the config class it declares.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/fields.h"

namespace Core::Configs {

class Config : public engine::Describable {
public:
    // The class's full name, "Core.Audio.AudioConfig", or its plain name in the global namespace.
    virtual std::string typeName() const = 0;
    void Describe(engine::Fields&) override {}
};

class ConfigsCatalog : public engine::Describable {
public:
    bool selected = false;
    std::string assetName;  // the asset's path, for messages

    // Builds the map of configs from the catalog's config fields.
    void LoadConfigs();

    // The config of exactly class T, or none.
    template <class T>
    std::shared_ptr<T> GetConfig() const {
        auto found = _configs.find(std::type_index(typeid(T)));
        return found == _configs.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }
    virtual std::string typeName() const = 0;

    void Describe(engine::Fields& fields) override;

protected:
    // One config field: its authored name and the slot that loading fills. `declared` is the
    // declared class; the asset may hold a class derived from it.
    struct ConfigField {
        std::string name;
        std::type_index declared;
        std::shared_ptr<Config>* slot;
        std::string path;  // as authored
    };
    void ConfigSlot(const std::string& name, std::type_index declared,
                    std::shared_ptr<Config>& slot);

private:
    std::vector<ConfigField> _fields;
    std::map<std::type_index, std::shared_ptr<Config>> _configs;
};

// The config classes the loader can make, by the "type" of their asset.
struct ConfigType {
    std::string name;
    std::type_index type;
    std::type_index base;  // the class it derives from directly
    std::function<std::shared_ptr<Config>()> make;
};
void RegisterConfigType(ConfigType type);
const ConfigType* FindConfigType(const std::string& name);

// The catalog classes, by the "type" of their assets.
struct CatalogType {
    std::string name;
    std::function<std::shared_ptr<ConfigsCatalog>()> make;
};
void RegisterCatalogType(CatalogType type);
const std::vector<CatalogType>& CatalogTypes();

template <class T>
struct CatalogRegistration {
    explicit CatalogRegistration(const char* name) {
        RegisterCatalogType({name, [] { return std::make_shared<T>(); }});
    }
};

template <class T, class Base = Config>
struct ConfigRegistration {
    explicit ConfigRegistration(const char* name) {
        RegisterConfigType({name, std::type_index(typeid(T)), std::type_index(typeid(Base)),
                            [] { return std::make_shared<T>(); }});
    }
};

}  // namespace Core::Configs

#define SPOTTER_CONFIG_CONCAT_(a, b) a##b
#define SPOTTER_CONFIG_CONCAT(a, b) SPOTTER_CONFIG_CONCAT_(a, b)
// Registers a config or catalog class under the name its assets give as their "type".
#define REGISTER_CONFIG_TYPE(Type, Base, Name)                                          \
    static const ::Core::Configs::ConfigRegistration<Type, Base> SPOTTER_CONFIG_CONCAT( \
        configRegistration, __LINE__)(Name)
#define REGISTER_CATALOG_TYPE(Type, Name)                                          \
    static const ::Core::Configs::CatalogRegistration<Type> SPOTTER_CONFIG_CONCAT( \
        catalogRegistration, __LINE__)(Name)
