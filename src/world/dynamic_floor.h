#pragma once
// The dynamic floor: pieces of a room that appear or go as a service-point group is offered or
// opened, so the floor grows with the gym. Each piece watches up to two groups, one that shows
// it and one that hides it, and names the group state that does so.

#include <vector>

#include "core/systems/feature.h"
#include "core/views/entity_view.h"
#include "ecs/systems.h"
#include "engine/scene/ref.h"
#include "generated/contexts.h"
#include "generated/listeners.h"

namespace Game {

class ServicePointsGroup;

class DynamicFloorElement final : public Core::Extension::GameEntityView,
                                  public IDynamicFloorElementActivateListener {
public:
    void Describe(engine::Fields& fields) override;
    // The hash codes of the observed groups' objects; 0 when none is set.
    int ActivationObservedGroup() const;
    int DeactivationObservedGroup() const;
    void OnDynamicFloorElementActivate(GameEntity& entity, bool value) override;

    DynamicFloorReactOn activateOn = DynamicFloorReactOn::OnSale;
    engine::Ref<ServicePointsGroup> activationObservedGroup;
    DynamicFloorReactOn deactivateOn = DynamicFloorReactOn::OnSale;
    engine::Ref<ServicePointsGroup> deactivationObservedGroup;
};

// Only the holder of a room's elements; it gets no entity.
class DynamicFloor final : public Core::Extension::GameEntityView {
public:
    void Describe(engine::Fields& fields) override;

    std::vector<engine::Ref<DynamicFloorElement>> dynamicFloorElements;
};

// Shows the elements that wait for their group to be offered or opened.
class DynamicFloorElementActivateReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit DynamicFloorElementActivateReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& group) const override;
    void Execute(ecs::Entities<GameEntity> groups) override;

    ecs::Group& _elements;
};

// Hides the elements that give way once their group is offered or opened. It runs after the
// activation, so an element switched both ways by one change ends hidden.
class DynamicFloorElementDeactivateReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit DynamicFloorElementDeactivateReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& group) const override {
        return group.hasServicePointsGroupState() && group.hasHashCode();
    }
    void Execute(ecs::Entities<GameEntity> groups) override;

    ecs::Group& _elements;
};

class DynamicFloorSystems final : public Feature {
public:
    explicit DynamicFloorSystems(GameContext& gameContext) {
        Add<DynamicFloorElementActivateReactSystem>(gameContext);
        Add<DynamicFloorElementDeactivateReactSystem>(gameContext);
    }
};

}  // namespace Game
