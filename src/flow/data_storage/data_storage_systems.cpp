#include "flow/data_storage/data_storage_systems.h"

#include <memory>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/debug/dbg.h"
#include "core/platform/services.h"
#include "engine/prefs/preferences.h"
#include "flow/data_storage/savable_data.h"

namespace Core::DataStorage {
namespace {

using Json = nlohmann::ordered_json;

StoredValue ToStored(const Json& value) {
    if (value.is_null()) return std::monostate{};
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > uint64_t(INT64_MAX)) throw ConversionError("number is too large");
        return int64_t(number);
    }
    if (value.is_number_float()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    throw ConversionError("a member value is a number, a string, a boolean or null");
}

// One member of a record, converted and waiting to be put on the entity.
struct LoadedMember {
    int index;
    StoredValue value;
};

// Converts the whole record before anything touches the entity, so that a damaged record
// leaves the entity as it was. Members that name no savable Game component are passed over.
std::vector<LoadedMember> ConvertRecord(const std::string& text) {
    const Json record = Json::parse(text);  // throws on broken JSON
    if (!record.is_object()) throw ConversionError("the record is not a JSON object");
    const auto& types = GameComponentsLookup::componentTypes();
    std::vector<LoadedMember> members;
    for (const auto& [name, value] : record.items()) {
        for (size_t index = 0; index < types.size(); ++index) {
            if (name != types[index].fullName) continue;
            std::unique_ptr<ecs::IComponent> probe = types[index].create();
            auto* savable = dynamic_cast<ISavableData*>(probe.get());
            if (!savable) break;
            try {
                savable->SetValue(ToStored(value));
            } catch (const ConversionError& error) {
                throw ConversionError(fmt::format("{}: {}", name, error.what()));
            }
            members.push_back({int(index), savable->GetValue()});
            break;
        }
    }
    return members;
}

void Apply(GameEntity& entity, const std::vector<LoadedMember>& members) {
    for (const LoadedMember& member : members) {
        ecs::IComponent* component = entity.CreateComponent(member.index);
        dynamic_cast<ISavableData&>(*component).SetValue(member.value);
        entity.ReplaceComponent(member.index, component);
    }
}

}  // namespace

std::string SaveRecordOf(const GameEntity& entity) {
    Json record = Json::object();
    const auto& types = GameComponentsLookup::componentTypes();
    for (int index = 0; index < entity.totalComponents(); ++index) {
        if (!entity.HasComponent(index)) continue;
        const auto* savable = dynamic_cast<const ISavableData*>(entity.GetComponent(index));
        if (!savable) continue;
        const StoredValue value = savable->GetValue();
        if (const auto* flag = std::get_if<bool>(&value))
            record[types[size_t(index)].fullName] = *flag;
        else
            record[types[size_t(index)].fullName] = std::get<int64_t>(value);
    }
    return record.dump();
}

LoadDataSystem::LoadDataSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), GameMatcher::LoadData().Added()) {}

void LoadDataSystem::Execute(ecs::Entities<GameEntity> entities) {
    engine::Preferences& store = Platform::Preferences();
    for (GameEntity& entity : entities) {
        if (!entity.isEnabled()) continue;
        const std::string& key = entity.dataKey().value;
        const std::string text = store.GetString(key);
        if (text.empty()) {
            entity.systemTriggerLoadingDataFailed(true);
            continue;
        }
        std::vector<LoadedMember> members;
        try {
            members = ConvertRecord(text);
        } catch (const std::exception& error) {
            // Keep the damaged text beside the record, where nothing overwrites it, and start
            // this entity afresh; the rest of the batch loads as usual.
            Dbg::LogError(
                fmt::format("The saved record \"{}\" can't be read ({}); it is kept as "
                            "\"{}.damaged\" and starts afresh",
                            key, error.what(), key));
            store.SetString(key + ".damaged", text);
            entity.systemTriggerLoadingDataFailed(true);
            continue;
        }
        Apply(entity, members);
        entity.systemTriggerLoadingDataSuccessful(true);
    }
}

SaveDataSystem::SaveDataSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), GameMatcher::SaveData().Added()) {}

void SaveDataSystem::Execute(ecs::Entities<GameEntity> entities) {
    engine::Preferences& store = Platform::Preferences();
    for (GameEntity& entity : entities) {
        if (!entity.isEnabled()) continue;
        store.SetString(entity.dataKey().value, SaveRecordOf(entity));
        // Answered: the request goes now, not at the end of the frame, so that one raised
        // later in the frame is a new request and is written too.
        entity.systemTriggerSaveData(false);
    }
}

DataStorageGroupSystems::DataStorageGroupSystems(Contexts& contexts)
    : _save((Add<LoadDataSystem>(contexts), Add<SaveDataSystem>(contexts))) {}

}  // namespace Core::DataStorage
