#pragma once
// The panel over an item box: a pick-up timer that fills while the player charges, and a mark
// tinted by whether the player's hands are full. It tilts with the game camera.

#include <glm/gtc/quaternion.hpp>

#include "core/views/entity_view.h"
#include "engine/draw_list.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "generated/listeners.h"

namespace engine {
class ModelRenderer;
}

namespace Game {

// A bar drawn filled to a fraction: its `timer` object is stretched along its own X axis from
// its left end, so the bar's model starts at x 0 and ends at x 1.
class UIPickUpTimer final : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override;
    // Fills the bar to `value`, limited to 0..1.
    void FilledTimer(float value);
    float fill() const { return _fill; }

    engine::ObjectRef timer;

private:
    float _fill = 0.0f;
};

class ItemsBoxPersonalUI final : public Core::Extension::GameEntityView,
                                 public IItemsStackCountListener,
                                 public IItemsStackMaxListener,
                                 public IXAxisRotationListener,
                                 public IGameRendererCameraListener {
public:
    void Describe(engine::Fields& fields) override;
    // Binds the panel with its timer hidden.
    void Init(ecs::Entity& entity) override;

    // Shows or hides the timer, emptied either way.
    void UIPickUpTimerActivation(bool value);
    void UIPickUpTimerProcess(float value);
    void OnItemsStackCount(GameEntity& entity, int value) override;
    void OnItemsStackMax(GameEntity& entity, int value) override;
    // Full hands tint the mark with the full colour, others with the normal one.
    void RedrawItemsStackCircle();
    void OnXAxisRotation(GameEntity& entity, const glm::quat& value) override;
    // The panel is drawn in the world: the camera that renders it is the one it faces.
    void OnGameRendererCamera(GameEntity& entity, const engine::ObjectRef& value) override;

    UIPickUpTimer& timer() const { return *uiPickUpTimer; }
    engine::SceneObject* worldCamera() const { return _worldCamera.get(); }

    engine::ObjectRef canvas;
    engine::Ref<UIPickUpTimer> uiPickUpTimer;
    engine::Ref<engine::ModelRenderer> itemsStackColor;
    engine::Colour itemsStackCountNormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Colour itemsStackCountMaxColor{1.0f, 0.0f, 0.0f, 1.0f};

private:
    int _itemsStackCount = 0;
    int _itemsStackMax = 0;
    engine::ObjectRef _worldCamera;
};

}  // namespace Game
