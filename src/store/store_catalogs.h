#pragma once
// The store's catalogs and items as entities, each with its own record: built from the catalog
// config, loaded, and given their first-run values where a record or a member is missing.
//
// Nothing in the game builds GameStoreGroupSystems: whoever wants a store builds the group.

#include <memory>

#include "core/configs/catalogs.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::GameStore {

// Creates the two catalog entities when built; at start gives each catalog and item its key and
// asks for its record. Premium items take their number of parts from the config.
class InitializeGameStoreSystem final : public ecs::IInitializeSystem {
public:
    explicit InitializeGameStoreSystem(Contexts& contexts);
    void Initialize() override;

private:
    void StartLoadSimpleStore(const StoreCatalogConfig& config);
    void StartLoadPremiumStore(const StoreCatalogConfig& config);

    GameContext& _gameContext;
    // Keeps the records that the item entities point at alive while the store runs.
    std::shared_ptr<StoreCatalogConfig> _config;
};

// The simple catalog's record: a catalog without a saved price takes the configured one.
class LoadDataSimpleStoreCatalogSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit LoadDataSimpleStoreCatalogSystem(Contexts& contexts);

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isStaticStoreSimpleCatalog() && !entity.hasStoreCatalogPrice();
    }
    void Execute(ecs::Entities<GameEntity> catalogs) override;

    int _catalogPrice;
};

// First run of a simple item: owned and chosen as the config says, and saved.
class LoadDataSimpleStoreItemFailSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit LoadDataSimpleStoreItemFailSystem(Contexts& contexts);

private:
    bool Filter(const GameEntity& entity) const override { return entity.hasStoreSimpleItem(); }
    void Execute(ecs::Entities<GameEntity> items) override;

    GameContext& _gameContext;
    int _catalogPrice;
};

// A loaded simple item record that lacks a member gets its first-run value, and is saved again.
class LoadDataSimpleStoreItemCompleteSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit LoadDataSimpleStoreItemCompleteSystem(Contexts& contexts);

private:
    bool Filter(const GameEntity& entity) const override { return entity.hasStoreSimpleItem(); }
    void Execute(ecs::Entities<GameEntity> items) override;
};

// First run of a premium item: no part open yet.
class LoadDataPremiumStoreItemFailSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit LoadDataPremiumStoreItemFailSystem(Contexts& contexts);

private:
    bool Filter(const GameEntity& entity) const override { return entity.hasStorePremiumItem(); }
    void Execute(ecs::Entities<GameEntity> items) override;
};

// A loaded premium item record that lacks a member gets its first-run value, and is saved again.
class LoadDataPremiumStoreItemCompleteSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit LoadDataPremiumStoreItemCompleteSystem(Contexts& contexts);

private:
    bool Filter(const GameEntity& entity) const override { return entity.hasStorePremiumItem(); }
    void Execute(ecs::Entities<GameEntity> items) override;
};

class GameStoreGroupSystems final : public ecs::Systems {
public:
    explicit GameStoreGroupSystems(Contexts& contexts);
};

// "SimpleStoreItem_0": the record key of the item at `index` of the catalog keyed `catalogKey`.
std::string StoreItemKey(const std::string& catalogKey, int index);

}  // namespace Core::GameStore
