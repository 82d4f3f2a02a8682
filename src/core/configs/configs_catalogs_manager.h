#pragma once
// Loads every config catalog under the assets root once at start, and finds configs by class.

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/configs/config.h"

namespace Core::Configs {

class ConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConfigsCatalogsManager {
public:
    // Loads all catalogs in the assets' order, builds their configs and marks the selected one
    // of each catalog class: the last marked in its asset, else the first.
    static const std::vector<std::shared_ptr<ConfigsCatalog>>& LoadCatalogs();

    // The config of exactly class T from the first selected catalog that holds one.
    template <class T>
    static std::shared_ptr<T> GetConfig() {
        for (const auto& catalog : _catalogs)
            if (catalog->selected)
                if (auto config = catalog->GetConfig<T>()) return config;
        throw ConfigError(std::string("Requested config with type   ") + T::kTypeName +
                          "   does not exists in any configs catalogs!");
    }

    // The first loaded catalog of exactly class T, selected or not, or none.
    template <class T>
    static std::shared_ptr<T> GetCatalog() {
        for (const auto& catalog : _catalogs) {
            const auto& object = *catalog;
            if (typeid(object) == typeid(T)) return std::static_pointer_cast<T>(catalog);
        }
        return nullptr;
    }

    static void Reset() { _catalogs.clear(); }

private:
    static inline std::vector<std::shared_ptr<ConfigsCatalog>> _catalogs;
};

}  // namespace Core::Configs
