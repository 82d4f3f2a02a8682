/*
 * Prepares the joystick in two stages. The constructor finds the view, checks its surroundings and
 * sets the flag that marks the joystick entity. Initialize then fills that entity from the view's
 * settings, binds the view to it and registers the view for changes of the handle and background.
 */
#include "player/game_pad/game_pad_initialize_system.h"

#include <stdexcept>

#include "core/platform/services.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "player/game_pad/game_pad_view.h"

namespace GamePadInput {

GamePadInitializeSystem::GamePadInitializeSystem(GameContext& gameContext)
    : _gameContext(gameContext) {
    GamePadInput* found = Platform::Scene().FindObjectOfType<GamePadInput>();
    // A scene without a joystick is allowed: no flag is set, the reference stays empty and
    // Initialize returns early.
    if (!found) return;
    _gamePadInput = engine::Ref<GamePadInput>(*found);
    const std::string path = _gamePadInput->object().path();
    // Both checks come before the flag is set, so a throw leaves no joystick entity behind.
    // Initialize relies on them when it uses the canvas and the camera without testing for null.
    if (!_gamePadInput->object().GetBehaviourInParent<engine::ui::Canvas>())
        throw std::runtime_error(path + ": GamePadInput lies under no Canvas");
    if (!Platform::Scene().FindObjectOfType<Game::UICamera>())
        throw std::runtime_error(path + ": GamePadInput needs a UICamera in the scene");
    _gameContext.isStaticGamePad(true);
}

void GamePadInitializeSystem::Initialize() {
    // Asks for the view as well as the flag, since the view is used directly below.
    if (!_gameContext.isStaticGamePad() || !_gamePadInput) return;
    GameEntity& gamePad = *_gameContext.gamePadEntity();
    GamePadInput& view = *_gamePadInput;
    // Exactly one of the two type flags is true, both taken from IsDynamic.
    gamePad.isGamePadFloatingType(!view.IsDynamic());
    gamePad.isGamePadDynamicType(view.IsDynamic());
    gamePad.AddGamePadHandleRange(view.HandleRange());
    gamePad.AddGamePadDeadZone(view.DeadZone());
    gamePad.AddGamePadMoveThreshold(view.MoveThreshold());
    gamePad.AddGamePadBaseRect(engine::ObjectRef(view.object()));
    gamePad.AddGamePadCanvas(
        engine::ObjectRef(view.object().GetBehaviourInParent<engine::ui::Canvas>()->object()));
    gamePad.AddGamePadBackground(engine::ObjectRef(view.Background()));
    gamePad.AddGamePadHandle(engine::ObjectRef(view.Handle()));
    gamePad.AddGamePadInput(glm::vec2(0.0f));
    gamePad.AddGamePadHandleAnchoredPosition(glm::vec2(1.0f, 1.0f));
    gamePad.AddGamePadAxisOptions(view.axisOptions());
    gamePad.AddGamePadSnapX(view.SnapX());
    gamePad.AddGamePadSnapY(view.SnapY());
    gamePad.AddGamePadBackgroundSetActive(false);
    gamePad.AddGamePadHandleSetActive(false);
    gamePad.AddGamePadHorizontalAxis(0.5f);
    gamePad.AddGamePadVerticalAxis(0.5f);
    gamePad.AddGamePadDirection(glm::vec2(0.0f));
    gamePad.AddGamePadCamera(Platform::Scene().FindObjectOfType<Game::UICamera>()->GetCamera());
    // The view is bound to its entity before it is registered for that entity's changes.
    view.Init(gamePad);
    gamePad.AddGamePadHandleAnchoredPositionListener(
        static_cast<IGamePadHandleAnchoredPositionListener*>(&view));
    gamePad.AddGamePadBackgroundAnchoredPositionListener(
        static_cast<IGamePadBackgroundAnchoredPositionListener*>(&view));
    gamePad.AddGamePadHandleSetActiveListener(static_cast<IGamePadHandleSetActiveListener*>(&view));
    gamePad.AddGamePadBackgroundSetActiveListener(
        static_cast<IGamePadBackgroundSetActiveListener*>(&view));
}

}  // namespace GamePadInput
