#pragma once
// Unlocking store items at random and choosing among the owned ones.

#include <vector>

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Core::GameStore {

// A request on the simple catalog unlocks one unowned simple item, drawn at random, for the
// catalog price; without enough money nothing changes.
class PurchaseSimpleStoreRandomItemSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PurchaseSimpleStoreRandomItemSystem(Contexts& contexts);

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isStaticStoreSimpleCatalog() && entity.hasStoreCatalogPrice();
    }
    void Execute(ecs::Entities<GameEntity> catalogs) override;

    GameContext& _gameContext;
    ecs::Group& _items;
    std::vector<ecs::Entity*> _buffer;
};

// A request on the premium catalog opens one part of an unowned premium item, drawn at random;
// the last part makes it owned. It costs nothing.
class PurchasePremiumStoreRandomItemSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PurchasePremiumStoreRandomItemSystem(Contexts& contexts);

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isStaticStorePremiumCatalog();
    }
    void Execute(ecs::Entities<GameEntity> catalogs) override;

    ecs::Group& _items;
    std::vector<ecs::Entity*> _buffer;
};

// Stands for the roulette that would show an unlock; there is no roulette yet, so each frame it
// does nothing.
class UnlockRandomStoreItemVisualSystem final : public ecs::IExecuteSystem {
public:
    explicit UnlockRandomStoreItemVisualSystem(Contexts&) {}
    void Execute() override {}
};

// An owned item that is asked for becomes the chosen one of its catalog; the others of that
// catalog are let go.
class SelectStoreItemSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit SelectStoreItemSystem(Contexts& contexts);

private:
    bool Filter(const GameEntity& item) const override {
        return item.hasStoreItemSold() && item.storeItemSold().value &&
               item.hasStoreItemSelected() && !item.storeItemSelected().value;
    }
    void Execute(ecs::Entities<GameEntity> items) override;
    void Deselect(ecs::Group& group);

    ecs::Group& _simpleStoreItemsGroup;
    ecs::Group& _premiumStoreItemsGroup;
};

}  // namespace Core::GameStore
