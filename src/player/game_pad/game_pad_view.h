#pragma once
// The joystick on screen: its authored settings, and the background and handle that it shows
// where the joystick entity says. It acts only when bound and when told.

#include "core/views/entity_view.h"
#include "engine/scene/ref.h"
#include "generated/enums.h"
#include "generated/listeners.h"

namespace GamePadInput {

class GamePadInput final : public Core::Extension::GameEntityView,
                           public IGamePadHandleAnchoredPositionListener,
                           public IGamePadBackgroundAnchoredPositionListener,
                           public IGamePadHandleSetActiveListener,
                           public IGamePadBackgroundSetActiveListener {
public:
    void Describe(engine::Fields& fields) override;
    // Binds the view and centres the background's pivot and the handle's anchors and pivot, so
    // that the handle's anchored position is its offset from the background's centre.
    void Init(ecs::Entity& entity) override;

    void OnGamePadHandleAnchoredPosition(GameEntity& entity, const glm::vec2& value) override;
    void OnGamePadBackgroundAnchoredPosition(GameEntity& entity, const glm::vec2& value) override;
    void OnGamePadHandleSetActive(GameEntity& entity, bool value) override;
    void OnGamePadBackgroundSetActive(GameEntity& entity, bool value) override;

    float HandleRange() const { return handleRange; }
    float DeadZone() const { return deadZone; }
    float MoveThreshold() const { return moveThreshold; }
    // Stores the length of the value: a threshold is never negative when set from code.
    void MoveThreshold(float value);
    AxisOptions axisOptions() const { return _axisOptions; }
    bool SnapX() const { return snapX; }
    bool SnapY() const { return snapY; }
    engine::SceneObject& Background() const;
    engine::SceneObject& Handle() const;
    bool IsDynamic() const { return isDynamic; }

private:
    float handleRange = 1.0f;
    float deadZone = 0.0f;
    float moveThreshold = 1.0f;
    AxisOptions _axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    engine::ObjectRef background;  // rects: the background inside this view's rect,
    engine::ObjectRef handle;      // the handle inside the background
    bool isDynamic = false;
};

}  // namespace GamePadInput

namespace Game {

// Marks the camera that renders the user interface. The canvases here are drawn over the
// screen, so it names the object and nothing reads a lens from it.
class UICamera final : public engine::Behaviour {
public:
    engine::ObjectRef GetCamera() const { return engine::ObjectRef(object()); }
};

}  // namespace Game
