#pragma once
// Persistence: an owner gives its entity a DataKey and raises LoadData or SaveData; these systems
// read or write the entity's savable components as one record in the preferences store.

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::DataStorage {

// Loads the records of the entities that raised LoadData and reports each outcome with
// LoadingDataSuccessful or LoadingDataFailed.
class LoadDataSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit LoadDataSystem(Contexts& contexts);

private:
    bool Filter(const GameEntity& entity) const override { return entity.hasDataKey(); }
    void Execute(ecs::Entities<GameEntity> entities) override;
};

// Writes the records of the entities that raised SaveData, and lowers each request it answers.
class SaveDataSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit SaveDataSystem(Contexts& contexts);

private:
    bool Filter(const GameEntity& entity) const override { return entity.hasDataKey(); }
    void Execute(ecs::Entities<GameEntity> entities) override;
};

class DataStorageGroupSystems final : public ecs::Systems {
public:
    explicit DataStorageGroupSystems(Contexts& contexts);

    // Writes every save that is still waiting for its turn: requests raised after this group ran
    // in the frame. The application calls it when it is paused, loses focus or quits.
    void WritePendingSaves() { static_cast<ecs::IExecuteSystem&>(_save).Execute(); }

private:
    SaveDataSystem& _save;
};

// The record text of an entity: its savable components in registry order, compact JSON.
std::string SaveRecordOf(const GameEntity& entity);

}  // namespace Core::DataStorage
