/*
 * Draws the state of an item box's panel: how far the pick-up bar is filled, whether the stack
 * mark shows full hands, and how the canvas is turned. Values come in through the listener
 * methods, and since the stack's count and maximum arrive in separate calls, each is kept and the
 * tint is worked out from both.
 */
#include "economy/items_box_views.h"

#include <algorithm>

#include "engine/bindings/model_renderer.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER_BEHAVIOUR(Game::UIPickUpTimer, "UIPickUpTimer")
ENGINE_REGISTER_BEHAVIOUR(Game::ItemsBoxPersonalUI, "ItemsBoxPersonalUI")

namespace Game {
namespace {

// An empty bar keeps a sliver of width: a scale of 0 has no inverse.
constexpr float kLeastFill = 0.001f;

}  // namespace

void UIPickUpTimer::Describe(engine::Fields& fields) {
    fields.Reference("timer", timer);
}

void UIPickUpTimer::FilledTimer(float value) {
    _fill = std::clamp(value, 0.0f, 1.0f);
    if (engine::SceneObject* bar = timer.get()) {
        // Only x is replaced, so the bar keeps its height and depth. A value of 0.25 gives a scale
        // of 0.25; 0 gives 0.001, while fill() still reports 0.
        glm::vec3 scale = bar->transform().localScale();
        scale.x = std::max(_fill, kLeastFill);
        bar->transform().localScale(scale);
    }
}

void ItemsBoxPersonalUI::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("canvas", canvas);
    fields.Reference("uiPickUpTimer", uiPickUpTimer);
    fields.Reference("itemsStackColor", itemsStackColor);
    fields.Colour("itemsStackCountNormalColor", itemsStackCountNormalColor);
    fields.Colour("itemsStackCountMaxColor", itemsStackCountMaxColor);
}

void ItemsBoxPersonalUI::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    // Follows the base Init, so the panel is bound before its timer is hidden.
    UIPickUpTimerActivation(false);
}

void ItemsBoxPersonalUI::UIPickUpTimerActivation(bool value) {
    uiPickUpTimer->object().SetActive(value);
    uiPickUpTimer->FilledTimer(0.0f);
}

void ItemsBoxPersonalUI::UIPickUpTimerProcess(float value) {
    uiPickUpTimer->FilledTimer(value);
}

void ItemsBoxPersonalUI::OnItemsStackCount(GameEntity&, int value) {
    _itemsStackCount = value;
    RedrawItemsStackCircle();
}

void ItemsBoxPersonalUI::OnItemsStackMax(GameEntity&, int value) {
    _itemsStackMax = value;
    RedrawItemsStackCircle();
}

void ItemsBoxPersonalUI::RedrawItemsStackCircle() {
    // Compared for equality: 5 of 5 takes the full colour, 4 of 5 the normal one.
    itemsStackColor->tint(_itemsStackCount == _itemsStackMax ? itemsStackCountMaxColor
                                                             : itemsStackCountNormalColor);
}

void ItemsBoxPersonalUI::OnXAxisRotation(GameEntity&, const glm::quat& value) {
    if (engine::SceneObject* face = canvas.get()) face->transform().rotation(value);
}

void ItemsBoxPersonalUI::OnGameRendererCamera(GameEntity&, const engine::ObjectRef& value) {
    // Only remembered here, for worldCamera() to hand out; the turning is done by OnXAxisRotation.
    _worldCamera = value;
}

}  // namespace Game
