#include "player/room/player_personal_ui.h"

#include <cmath>

#include <fmt/format.h>

#include "core/debug/game_tools.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

ENGINE_REGISTER_BEHAVIOUR(Game::PlayerPersonalUI, "PlayerPersonalUI")

namespace Game {

void MoneyLabelPanel::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("canvas", canvas);
    fields.Reference("moneyLabel", moneyLabel);
    fields.Number("scaleFactor", scaleFactor);
    fields.Curve("fadeCurve", fadeCurve);
}

void MoneyLabelPanel::Init(ecs::Entity& entity) {
    GameEntityView::Init(entity);
    moneyLabel->object().SetActive(false);
    _moneyLabelRect = engine::ObjectRef(moneyLabel->object());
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
    // With no display time there is no proportion: the label stands at full size.
    const float scale = _maxTime > 0.0f ? value / _maxTime * scaleFactor : scaleFactor;
    if (engine::SceneObject* label = _moneyLabelRect.get())
        if (engine::ui::RectTransform* rect = label->rect()) rect->scale(glm::vec2(scale));
    if (engine::SceneObject* camera = _worldCamera.get()) {
        const glm::vec3 towards =
            SafeNormalize(camera->transform().position() - transform().position());
        // Straight up or down gives no heading to look along.
        if (towards != glm::vec3(0.0f) && std::fabs(towards.y) < 0.999f)
            transform().rotation(glm::quatLookAtLH(towards, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}

void MoneyLabelPanel::OnXAxisRotation(GameEntity&, const glm::quat& value) {
    transform().rotation(value);
}

void MoneyLabelPanel::OnGameRendererCamera(GameEntity&, const engine::ObjectRef& value) {
    _worldCamera = value;
}

}  // namespace Game
