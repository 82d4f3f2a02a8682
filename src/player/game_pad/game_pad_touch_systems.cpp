/*
 * Drives the joystick entity from touches in stages joined only by components. The three touch
 * systems react to input entities and write the input, positions and visibility on the one game
 * pad entity; every write of the input component, a zero one included, then wakes the refresh
 * system, which derives the axes and finally the direction. The background's place is the
 * exception: it is written as a component when a finger lands, but moved directly on its rect
 * while a finger drags.
 */
#include "player/game_pad/game_pad_touch_systems.h"

#include <glm/geometric.hpp>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "player/game_pad/game_pad_tools.h"

namespace GamePadInput {
namespace {

// The joystick, when it exists and takes touches.
GameEntity* ActiveGamePad(GameContext& gameContext) {
    GameEntity* gamePad = gameContext.gamePadEntity();
    return gamePad && gamePad->isGamePadActive() ? gamePad : nullptr;
}

// Null both when the referenced object is gone and when it has no rect, so callers need only one
// test.
engine::ui::RectTransform* RectOf(const engine::ObjectRef& object) {
    engine::SceneObject* found = object.get();
    return found ? found->rect() : nullptr;
}

// The component is checked for first, because its value is read straight after.
bool HasPhase(const InputEntity& touch, engine::TouchPhase phase) {
    return touch.hasTouchPhase() && touch.touchPhase().value == phase;
}

}  // namespace

GamePadTouchBeganReactSystem::GamePadTouchBeganReactSystem(InputContext& inputContext,
                                                           GameContext& gameContext)
    : ReactiveSystem(inputContext, InputMatcher::TouchPhase().Added()), _gameContext(gameContext) {}

bool GamePadTouchBeganReactSystem::Filter(const InputEntity& touch) const {
    // The down position is required here because Execute reads it without asking again.
    return HasPhase(touch, engine::TouchPhase::Began) && touch.hasTouchDownPosition();
}

void GamePadTouchBeganReactSystem::Execute(ecs::Entities<InputEntity> touches) {
    for (InputEntity& touch : touches) {
        GameEntity* gamePad = ActiveGamePad(_gameContext);
        // A touch that can't be used is passed over; the first one that can be ends the loop, so a
        // batch places the joystick once.
        if (!gamePad) continue;
        const engine::ui::RectTransform* base = RectOf(gamePad->gamePadBaseRect().value);
        const engine::ui::RectTransform* background = RectOf(gamePad->gamePadBackground().value);
        if (!base || !background) continue;
        const glm::vec2 anchored = GamePadTools::ScreenPointToAnchoredPosition(
            touch.touchDownPosition().value, *base, *background);
        // Starts from a neutral stick, so a deflection left from an earlier touch can't steer
        // before this finger moves.
        gamePad->ReplaceGamePadInput(glm::vec2(0.0f));
        gamePad->ReplaceGamePadBackgroundAnchoredPosition(anchored);
        gamePad->ReplaceGamePadBackgroundSetActive(true);
        gamePad->ReplaceGamePadHandleSetActive(true);
        gamePad->ReplaceGamePadHandleAnchoredPosition(glm::vec2(0.0f));
        return;
    }
}

GamePadTouchMovedReactSystem::GamePadTouchMovedReactSystem(InputContext& inputContext,
                                                           GameContext& gameContext)
    : ReactiveSystem(inputContext, InputMatcher::TouchMovePosition().Added()),
      _gameContext(gameContext) {}

bool GamePadTouchMovedReactSystem::Filter(const InputEntity& touch) const {
    return HasPhase(touch, engine::TouchPhase::Moved);
}

void GamePadTouchMovedReactSystem::Execute(ecs::Entities<InputEntity> touches) {
    for (InputEntity& touch : touches) {
        GameEntity* gamePad = ActiveGamePad(_gameContext);
        if (!gamePad) continue;
        engine::ui::RectTransform* background = RectOf(gamePad->gamePadBackground().value);
        engine::SceneObject* canvasObject = gamePad->gamePadCanvas().value.get();
        const engine::ui::Canvas* canvas =
            canvasObject ? canvasObject->GetBehaviour<engine::ui::Canvas>() : nullptr;
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // values; the pixels per unit divide below.
        if (!background || !canvas || !(background->pixelsPerUnit() > 0.0f)) continue;

        // The background's centre on screen, and its half size in canvas units.
        const engine::PixelRect pixels = background->pixelRect();
        const glm::vec2 centre = pixels.min + background->pivot() * pixels.size();
        // A background 200 pixels wide at 2 pixels per unit has a radius of 50 units; with a
        // canvas scale of 2 that is 100 pixels, so a finger 50 pixels right of the centre gives an
        // input of 0.5.
        const glm::vec2 radius = pixels.size() / background->pixelsPerUnit() * 0.5f;
        const float scale = canvas->scaleFactor();
        if (!(radius.x * scale > 0.0f) || !(radius.y * scale > 0.0f)) continue;

        const glm::vec2 finger = touch.touchMovePosition().value;
        glm::vec2 input = (finger - centre) / (radius * scale);
        // The unused axis is dropped before the length is taken, so movement along it counts
        // neither towards the dead zone nor towards the follow threshold.
        GamePadTools::FormatInput(gamePad->gamePadAxisOptions().value, input);
        const float magnitude = glm::length(input);
        const glm::vec2 normalised = magnitude > 0.0f ? input / magnitude : glm::vec2(0.0f);

        // A dynamic joystick's background follows a finger that pulls past the threshold.
        const float threshold = gamePad->gamePadMoveThreshold().value;
        // With a length of 1.5, a threshold of 1 and a radius of 50 units, the background shifts
        // 25 units towards the finger. The input of this pass is still the one measured from the
        // centre before the shift.
        if (gamePad->isGamePadDynamicType() && magnitude > threshold) {
            const glm::vec2 follow = normalised * (magnitude - threshold) * radius;
            background->anchoredPosition(background->anchoredPosition() + follow);
        }

        // Must follow the step above: it may cut the input to length 1, while the follow distance
        // needs the uncut length.
        GamePadTools::HandleInput(magnitude, normalised, gamePad->gamePadDeadZone().value, input);
        gamePad->ReplaceGamePadInput(input);
        // The input is no longer than 1 here, so the handle strays from the centre by at most the
        // radius times the handle range.
        gamePad->ReplaceGamePadHandleAnchoredPosition(input * radius *
                                                      gamePad->gamePadHandleRange().value);
        return;
    }
}

GamePadTouchEndedReactSystem::GamePadTouchEndedReactSystem(InputContext& inputContext,
                                                           GameContext& gameContext)
    : ReactiveSystem(inputContext, InputMatcher::TouchPhase().Added()), _gameContext(gameContext) {}

bool GamePadTouchEndedReactSystem::Filter(const InputEntity& touch) const {
    return HasPhase(touch, engine::TouchPhase::Ended);
}

void GamePadTouchEndedReactSystem::Execute(ecs::Entities<InputEntity>) {
    // The entity is taken without the check for being active, so a joystick switched off under a
    // finger is still hidden and reset.
    GameEntity* gamePad = _gameContext.gamePadEntity();
    if (!gamePad) return;
    gamePad->ReplaceGamePadBackgroundSetActive(false);
    gamePad->ReplaceGamePadHandleSetActive(false);
    // This write also wakes the refresh system, which brings the axes and the direction back to
    // rest.
    gamePad->ReplaceGamePadInput(glm::vec2(0.0f));
    gamePad->ReplaceGamePadHandleAnchoredPosition(glm::vec2(0.0f));
}

GamePadRefreshAxisSystem::GamePadRefreshAxisSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::GamePadInput().Added()) {}

void GamePadRefreshAxisSystem::Execute(ecs::Entities<GameEntity> gamePads) {
    for (GameEntity& gamePad : gamePads) {
        const glm::vec2 input = gamePad.gamePadInput().value;
        const AxisOptions options = gamePad.gamePadAxisOptions().value;
        // Both axes are snapped from the same raw input, so the result for one can't influence the
        // other.
        const float horizontal =
            gamePad.gamePadSnapX().value
                ? GamePadTools::SnapFloat(input.x, input, options, AxisOptions::Horizontal)
                : input.x;
        const float vertical =
            gamePad.gamePadSnapY().value
                ? GamePadTools::SnapFloat(input.y, input, options, AxisOptions::Vertical)
                : input.y;
        gamePad.ReplaceGamePadHorizontalAxis(horizontal);
        gamePad.ReplaceGamePadVerticalAxis(vertical);
        // Written after both axes, so whoever reacts to the direction finds axes that match it.
        gamePad.ReplaceGamePadDirection(glm::vec2(horizontal, vertical));
    }
}

}  // namespace GamePadInput
