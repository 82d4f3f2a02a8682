/*
 * Switches floor pieces on or off when a group's ServicePointsGroupState is set. Both systems run
 * the same walk, SwitchElements, which pairs a changed group with its pieces by the hash code of
 * the group's object; they differ in the observed group and condition they read and in the value
 * they write. That value goes into a component of the piece's entity, and the piece's view, as its
 * listener, sets the scene object active or inactive.
 */
#include "world/dynamic_floor.h"

#include "engine/scene/behaviour_registry.h"
#include "world/service_points_group.h"

ENGINE_REGISTER_BEHAVIOUR(Game::DynamicFloorElement, "DynamicFloorElement")
ENGINE_REGISTER_BEHAVIOUR(Game::DynamicFloor, "DynamicFloor")

namespace Game {
namespace {

using Lookup = GameComponentsLookup;

// SwitchElements compares the 0 of a missing object like any other hash, so such a piece can match
// only a group whose own hash code is 0.
int HashOf(const engine::Ref<ServicePointsGroup>& group) {
    const engine::SceneObject* object = group.target().get();
    return object ? object->hashCode() : 0;
}

// Whether the group has got to the named state: on sale covers opened too, since a group
// restored from a save, or given for free, opens without being offered first. Hide names no
// state that a piece waits for.
bool Reached(DynamicFloorReactOn on, ServicePointsGroupState state) {
    if (on == DynamicFloorReactOn::OnSale)
        return state == ServicePointsGroupState::OnSale || state == ServicePointsGroupState::Open;
    // An OnSale piece is due for an Open group, but an Open piece is not due for one that is
    // OnSale. Hide fails both comparisons, so it gives false for every state.
    return on == DynamicFloorReactOn::Open && state == ServicePointsGroupState::Open;
}

void DescribeReactOn(engine::Fields& fields, const char* name, DynamicFloorReactOn& value) {
    fields.Enum(name, value,
                {{"OnSale", int(DynamicFloorReactOn::OnSale)},
                 {"Open", int(DynamicFloorReactOn::Open)},
                 {"Hide", int(DynamicFloorReactOn::Hide)}});
}

// Switches to `active` every element whose group, as `watched` reads it, has changed and whose
// condition `due` holds for that group's new state.
template <class Watched, class Due>
void SwitchElements(ecs::Group& elements, ecs::Entities<GameEntity> groups, Watched watched,
                    Due due, bool active) {
    for (GameEntity& group : groups) {
        const int hash = group.hashCode().value;
        // Read when the system runs, so a group that changed twice since the last run is judged by
        // its latest state alone.
        const ServicePointsGroupState state = group.servicePointsGroupState().value;
        // The component replaced in this loop is not one that either system's element group
        // matches on, so the replacement itself does not change the list being walked.
        for (ecs::Entity* entity : elements.Members()) {
            auto& element = static_cast<GameEntity&>(*entity);
            if (watched(element) == hash && due(element, state))
                element.ReplaceDynamicFloorElementActivate(active);
        }
    }
}

}  // namespace

void DynamicFloorElement::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    DescribeReactOn(fields, "activateOn", activateOn);
    // A piece may be only shown or only hidden by a group; the side left empty reads as 0 through
    // HashOf.
    fields.Reference("activationObservedGroup", activationObservedGroup).Optional();
    DescribeReactOn(fields, "deactivateOn", deactivateOn);
    fields.Reference("deactivationObservedGroup", deactivationObservedGroup).Optional();
}

int DynamicFloorElement::ActivationObservedGroup() const {
    return HashOf(activationObservedGroup);
}

int DynamicFloorElement::DeactivationObservedGroup() const {
    return HashOf(deactivationObservedGroup);
}

void DynamicFloorElement::OnDynamicFloorElementActivate(GameEntity&, bool value) {
    object().SetActive(value);
}

void DynamicFloor::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.References("dynamicFloorElements", dynamicFloorElements);
}

// The trigger watches the service-point groups, while _elements holds the pieces to change. Its
// matcher asks for the components that the lambdas in Execute read without a check.
DynamicFloorElementActivateReactSystem::DynamicFloorElementActivateReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ServicePointsGroupState().Added()),
      _elements(gameContext.GetGroup(
          GameMatcher::AllOf({Lookup::DynamicFloorElement, Lookup::DynamicFloorElementActivateOn,
                              Lookup::DynamicFloorElementActivationObservedGroup}))) {}

// The hash code is required because SwitchElements reads it unchecked. The two states let through
// are the only ones Reached can accept, so the filter saves a walk over the pieces without losing
// a switch.
bool DynamicFloorElementActivateReactSystem::Filter(const GameEntity& group) const {
    if (!group.hasServicePointsGroupState() || !group.hasHashCode()) return false;
    const ServicePointsGroupState state = group.servicePointsGroupState().value;
    return state == ServicePointsGroupState::OnSale || state == ServicePointsGroupState::Open;
}

void DynamicFloorElementActivateReactSystem::Execute(ecs::Entities<GameEntity> groups) {
    SwitchElements(
        _elements, groups,
        [](const GameEntity& element) {
            return element.dynamicFloorElementActivationObservedGroup().value;
        },
        [](const GameEntity& element, ServicePointsGroupState state) {
            return Reached(element.dynamicFloorElementActivateOn().value, state);
        },
        true);
}

// Matches on the deactivation components instead, so a piece that lacks them can still be shown by
// the activation system.
DynamicFloorElementDeactivateReactSystem::DynamicFloorElementDeactivateReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ServicePointsGroupState().Added()),
      _elements(gameContext.GetGroup(
          GameMatcher::AllOf({Lookup::DynamicFloorElement, Lookup::DynamicFloorElementDeactivateOn,
                              Lookup::DynamicFloorElementDeactivationObservedGroup}))) {}

// The filter lets every state through here, and Reached turns down all but OnSale and Open. A
// piece with activateOn OnSale and deactivateOn Open on one group appears at OnSale; at Open the
// activation writes true, then this system writes false, and the piece goes.
void DynamicFloorElementDeactivateReactSystem::Execute(ecs::Entities<GameEntity> groups) {
    SwitchElements(
        _elements, groups,
        [](const GameEntity& element) {
            return element.dynamicFloorElementDeactivationObservedGroup().value;
        },
        [](const GameEntity& element, ServicePointsGroupState state) {
            return Reached(element.dynamicFloorElementDeactivateOn().value, state);
        },
        false);
}

}  // namespace Game
