#include "player/room/player_personal_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/bindings/world_text.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER_BEHAVIOUR(Game::PlayerPersonalUI, "PlayerPersonalUI")

namespace Game {

void MoneyLabelPanel::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("moneyLabel", moneyLabel);
    fields.Number("scaleFactor", scaleFactor).Min(0);
    fields.Curve("fadeCurve", fadeCurve);
}

void MoneyLabelPanel::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    moneyLabel->object().SetActive(false);
    _authoredSize = moneyLabel->size();
}

void MoneyLabelPanel::RedrawValue(int value) {
    if (value > 0 && !_isActive) ActivateState(true);
    moneyLabel->text(fmt::format("$ {}", value));
}

void MoneyLabelPanel::ActivateState(bool value) {
    _isActive = value;
    moneyLabel->object().SetActive(value);
}

void MoneyLabelPanel::RedrawFade(float value) {
    engine::Colour colour = moneyLabel->colour();
    colour.a = fadeCurve.Evaluate(_maxTime - value);
    moneyLabel->colour(colour);
    // With no display time there is no proportion: the label stands at full size. The share
    // left is at most the whole time, so the label never outgrows its authored size.
    const float share = _maxTime > 0.0f ? std::clamp(value / _maxTime, 0.0f, 1.0f) : 1.0f;
    moneyLabel->size(_authoredSize * share * scaleFactor);
}

void MoneyLabelPanel::OnXAxisRotation(GameEntity&, const glm::quat& value) {
    transform().rotation(value);
}

void MoneyLabelPanel::OnGameRendererCamera(GameEntity&, const engine::ObjectRef& value) {
    _worldCamera = value;
}

}  // namespace Game
