/*
 * Connects the joystick's scene objects to its entity: loads the authored settings, prepares the
 * two rects when bound, and afterwards copies each position or visibility it is told of onto the
 * background or the handle. Both objects are looked up anew on each call, so none of these calls
 * works on a destroyed one.
 */
#include "player/game_pad/game_pad_view.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene/behaviour_registry.h"
#include "engine/ui/rect_transform.h"

ENGINE_REGISTER_BEHAVIOUR(GamePadInput::GamePadInput, "GamePadInput")
ENGINE_REGISTER_BEHAVIOUR(Game::UICamera, "UICamera")

namespace GamePadInput {
namespace {

// Throws with the field's name instead of returning null, so callers can use the reference without
// a test.
engine::SceneObject& Checked(const engine::ObjectRef& ref, const char* field) {
    engine::SceneObject* object = ref.get();
    if (!object) throw std::logic_error(std::string("GamePadInput.") + field + " is gone");
    return *object;
}

}  // namespace

void GamePadInput::Describe(engine::Fields& fields) {
    // The base class describes its own fields first; without this call they would be left out.
    GameEntityView::Describe(fields);
    fields.Number("handleRange", handleRange);
    fields.Number("deadZone", deadZone);
    fields.Number("moveThreshold", moveThreshold);
    fields.Enum("axisOptions", _axisOptions,
                {{"Both", int(AxisOptions::Both)},
                 {"Horizontal", int(AxisOptions::Horizontal)},
                 {"Vertical", int(AxisOptions::Vertical)}});
    fields.Bool("snapX", snapX);
    fields.Bool("snapY", snapY);
    fields.Reference("background", background);
    fields.Reference("handle", handle);
    fields.Bool("isDynamic", isDynamic);
}

void GamePadInput::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    // The touch code finds the background's centre through its pivot, so (0.5, 0.5) puts that
    // point in the middle.
    Background().AddRect().pivot(glm::vec2(0.5f));
    engine::ui::RectTransform& handleRect = Handle().AddRect();
    handleRect.anchorMin(glm::vec2(0.5f));
    handleRect.anchorMax(glm::vec2(0.5f));
    handleRect.pivot(glm::vec2(0.5f));
}

void GamePadInput::MoveThreshold(float value) {
    // A value of -1.5 is stored as 1.5; a threshold loaded through Describe does not pass through
    // here.
    moveThreshold = std::fabs(value);
}

engine::SceneObject& GamePadInput::Background() const {
    return Checked(background, "background");
}

engine::SceneObject& GamePadInput::Handle() const {
    return Checked(handle, "handle");
}

void GamePadInput::OnGamePadHandleAnchoredPosition(GameEntity&, const glm::vec2& value) {
    Handle().AddRect().anchoredPosition(value);
}

void GamePadInput::OnGamePadBackgroundAnchoredPosition(GameEntity&, const glm::vec2& value) {
    Background().AddRect().anchoredPosition(value);
}

void GamePadInput::OnGamePadHandleSetActive(GameEntity&, bool value) {
    Handle().SetActive(value);
}

void GamePadInput::OnGamePadBackgroundSetActive(GameEntity&, bool value) {
    Background().SetActive(value);
}

}  // namespace GamePadInput
