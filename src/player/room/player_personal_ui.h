#pragma once
// The money label over a character's head. The assistants' labels are wired when they are
// hired; the player's panel is not: the heads-up label shows the player's picked-up money.

#include "core/views/entity_view.h"
#include "engine/assets/curve.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"

namespace engine {
class WorldText;
}  // namespace engine

namespace Game {

// A money label over a character's head: it shows "$ {value}" when money is picked up, then
// fades and shrinks away over its time. It is world text, drawn over the character's place on
// screen facing the viewer, so its size is the text's own pixels at any window size and never
// grows past them.
class MoneyLabelPanel : public Core::Extension::GameEntityView,
                        public IXAxisRotationListener,
                        public IGameRendererCameraListener {
public:
    void Describe(engine::Fields& fields) override;
    // Binds the panel, hides the label and keeps its authored size.
    void Init(ecs::Entity& entity) override;

    // Shows the label, if hidden, with "$ {value}".
    void RedrawValue(int value);
    void ActivateState(bool value);
    // Fades the label by the curve over the time gone, and shrinks it by the share of its time
    // left, from `scaleFactor` of its authored size down to nothing.
    void RedrawFade(float value);
    // The panel's world rotation: the camera's tilt about the world X axis. World text faces
    // the screen whatever it is.
    void OnXAxisRotation(GameEntity& entity, const glm::quat& value) override;
    // World text draws with the world's camera already; the panel keeps the one it is given.
    void OnGameRendererCamera(GameEntity& entity, const engine::ObjectRef& value) override;

    float MaxTime() const { return _maxTime; }
    void MaxTime(float seconds) { _maxTime = seconds; }
    bool isActive() const { return _isActive; }
    const engine::ObjectRef& Camera() const { return _worldCamera; }

    engine::Ref<engine::WorldText> moneyLabel;
    float scaleFactor = 1.0f;
    engine::Curve fadeCurve;

private:
    bool _isActive = false;
    float _authoredSize = 0.0f;  // pixels, the label's size as the template has it
    engine::ObjectRef _worldCamera;
    float _maxTime = 0.0f;
};

class PlayerPersonalUI final : public MoneyLabelPanel {};

}  // namespace Game
