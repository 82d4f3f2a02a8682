/*
 * Keeps two maps in step: name to class and factory, for creating behaviours, and class to name,
 * for reporting them. Registration writes through Types, while lookups go through TypesWithEngine,
 * which adds the engine's own behaviours on the first call.
 */
#include "engine/scene/behaviour_registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <typeindex>

#include <fmt/format.h>

#include "engine/bindings/world_behaviours.h"
#include "engine/ui/ui_behaviours.h"

namespace engine {
namespace {

struct BehaviourTypes {
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::pair<std::type_index, BehaviourFactory>, std::less<>> byName;
    std::map<std::type_index, std::string> byType;
};

BehaviourTypes& Types() {
    static BehaviourTypes types;
    return types;
}

// The engine's own behaviours live in a static library, where registrations in their own
// files could be dropped by the linker; they are registered here instead, once.
BehaviourTypes& TypesWithEngine() {
    // If either call throws, the static stays uninitialised and the next lookup runs both again;
    // names already entered then pass as repeats.
    static const bool registered = (ui::RegisterUiBehaviours(), RegisterWorldBehaviours(), true);
    (void)registered;
    return Types();
}

std::string Demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && name ? name : type.name();
    // The demangler allocates its result with malloc, so it is freed here once copied; free
    // accepts the null of a failure.
    std::free(name);
    return result;
}

}  // namespace

void RegisterBehaviourType(std::string_view name, const std::type_info& type,
                           BehaviourFactory factory) {
    // Not TypesWithEngine: registering from inside its static initialiser would enter that
    // initialiser again, which is undefined.
    BehaviourTypes& types = Types();
    const std::type_index index(type);
    const auto named = types.byName.find(name);
    if (named != types.byName.end()) {
        if (named->second.first == index) return;
        throw std::logic_error(fmt::format("behaviour type \"{}\" is registered twice", name));
    }
    // Both checks come before either insert, so a refused registration leaves the two maps as they
    // were.
    if (types.byType.count(index)) {
        throw std::logic_error(fmt::format("{} is registered as \"{}\" and \"{}\"", Demangled(type),
                                           types.byType[index], name));
    }
    types.byName.emplace(std::string(name), std::make_pair(index, factory));
    types.byType.emplace(index, std::string(name));
}

std::unique_ptr<Behaviour> CreateBehaviour(std::string_view name) {
    const BehaviourTypes& types = TypesWithEngine();
    const auto found = types.byName.find(name);
    if (found == types.byName.end()) return nullptr;
    return found->second.second();
}

std::string BehaviourTypeName(const std::type_info& type) {
    const BehaviourTypes& types = TypesWithEngine();
    const auto found = types.byType.find(std::type_index(type));
    return found == types.byType.end() ? Demangled(type) : found->second;
}

std::vector<std::string> BehaviourTypeNames() {
    std::vector<std::string> names;
    // The map iterates in key order, which is what sorts the result.
    for (const auto& entry : TypesWithEngine().byName) names.push_back(entry.first);
    return names;
}

}  // namespace engine
