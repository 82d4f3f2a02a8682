#pragma once
// The player's own money panel over its head. Nothing binds it or tells it anything: the
// heads-up label shows the picked-up money instead. It is kept ready to be wired.

#include "core/views/entity_view.h"
#include "engine/assets/curve.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"

namespace engine::ui {
class Canvas;
class Text;
}  // namespace engine::ui

namespace Game {

// A money label over a character's head: it shows "$ {value}" when money is picked up, fades
// and shrinks away over its time, and faces the camera. The player's and each assistant's.
class MoneyLabelPanel : public Core::Extension::GameEntityView,
                        public IXAxisRotationListener,
                        public IGameRendererCameraListener {
public:
    void Describe(engine::Fields& fields) override;
    // Binds the panel and hides the label.
    void Init(ecs::Entity& entity) override;

    // Shows the label, if hidden, with "$ {value}".
    void RedrawValue(int value);
    void ActivateState(bool value);
    // Fades the label by the curve and shrinks it by the seconds left of its time, and turns
    // the panel to face the camera it was given.
    void RedrawFade(float value);
    // The panel's world rotation: the camera's tilt about the world X axis.
    void OnXAxisRotation(GameEntity& entity, const glm::quat& value) override;
    // The camera that renders the panel.
    void OnGameRendererCamera(GameEntity& entity, const engine::ObjectRef& value) override;

    float MaxTime() const { return _maxTime; }
    void MaxTime(float seconds) { _maxTime = seconds; }
    bool isActive() const { return _isActive; }

    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::ui::Text> moneyLabel;
    float scaleFactor = 1.0f;
    engine::Curve fadeCurve;

private:
    bool _isActive = false;
    engine::ObjectRef _moneyLabelRect;
    engine::ObjectRef _worldCamera;
    float _maxTime = 0.0f;
};

class PlayerPersonalUI final : public MoneyLabelPanel {};

}  // namespace Game
