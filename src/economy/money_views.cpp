/*
 * Passes changes of a wad entity's pose and state on to its scene object, and names the fields
 * that a template can set.
 */
#include "economy/money_views.h"

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER_BEHAVIOUR(Game::WadOfMoney, "WadOfMoney")

namespace Game {

void WadOfMoney::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("regular", regular);
    fields.Reference("alternative", alternative);
    fields.Number("height", height).Min(0);
}

void WadOfMoney::OnPosition(GameEntity&, const glm::vec3& value) {
    object().transform().position(value);
}

void WadOfMoney::OnRotation(GameEntity&, const glm::quat& value) {
    object().transform().rotation(value);
}

// Relative to the parent, unlike OnPosition, which places the wad in the world.
void WadOfMoney::OnLocalPosition(GameEntity&, const glm::vec3& value) {
    object().transform().localPosition(value);
}

// Either model may be left unset; the other is still switched.
void WadOfMoney::OnWadOfMoneyState(GameEntity&, bool value) {
    if (engine::SceneObject* shown = regular.get()) shown->SetActive(value);
    if (engine::SceneObject* shown = alternative.get()) shown->SetActive(!value);
}

}  // namespace Game
