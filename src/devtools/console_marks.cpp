#include "devtools/console_marks.h"

namespace DeveloperConsole::Backend::Internal {

namespace {

// Filled while the program starts; a function's own table, so the order of files does not
// matter.
std::vector<std::unique_ptr<MarkedType>>& Table() {
    static std::vector<std::unique_ptr<MarkedType>> table;
    return table;
}

}  // namespace

const std::vector<std::unique_ptr<MarkedType>>& MarkedTypes() {
    return Table();
}

MarkedType& MarkedTypeOf(
    const std::type_info& type,
    std::function<std::vector<engine::Behaviour*>(const engine::Scene&)> live) {
    for (const auto& marked : Table())
        if (marked->type == type) return *marked;
    Table().push_back(std::make_unique<MarkedType>(
        MarkedType{type, type.name(), false, std::move(live), {}, {}, {}}));
    return *Table().back();
}

}  // namespace DeveloperConsole::Backend::Internal
