/*
 * Copies the frame's single touch into the shared touch-data entity and derives swipes from it.
 * Each write of the touch phase wakes the swipe system, which lets only a release through and
 * compares the stored press and release positions. The touch detector's constructor creates that
 * entity, so it has to be built before the joystick system, which binds to the entity in its own
 * constructor. The button listeners are independent of the touch data and are only put together
 * here.
 */
#include "flow/input/input_systems.h"

#include <cmath>

#include "core/platform/services.h"
#include "engine/input/input.h"

namespace Core::Input {

// The comma expression sets the flag first and only then dereferences touchDataEntity(), because
// the entity does not exist until the flag is set.
TouchDetectSystem::TouchDetectSystem(Contexts& contexts)
    : _context(contexts),
      _inputDataEntity((contexts.input().isTouchData(true), *contexts.input().touchDataEntity())) {
    // The positions start at zero so that later reads of them find a value. The phase is left
    // unset, which is why touchIsDown() asks for its presence first.
    _inputDataEntity.ReplaceTouchDownPosition(glm::vec2(0.0f));
    _inputDataEntity.ReplaceTouchMovePosition(glm::vec2(0.0f));
    _inputDataEntity.ReplaceTouchUpPosition(glm::vec2(0.0f));
}

// Judges by the phase stored in earlier frames, not by the device. Stationary needs no case
// because Execute stores it as Moved.
bool TouchDetectSystem::touchIsDown() const {
    if (!_inputDataEntity.hasTouchPhase()) return false;
    const engine::TouchPhase phase = _inputDataEntity.touchPhase().value;
    return phase == engine::TouchPhase::Began || phase == engine::TouchPhase::Moved;
}

void TouchDetectSystem::Execute() {
    const engine::Input& input = Platform::Input();
    const int count = input.touchCount();
    // With two or more fingers nothing is written and the stored phase stays. If the count then
    // falls from two to zero, the phase is still Began or Moved, so the touch is ended here.
    // Ending it stores Ended, so the following empty frames do not end it again.
    if (count != 1) {
        // No touch while one was down: it ended where nothing could read its release.
        if (count == 0 && touchIsDown()) EndTouchWithoutSwipe();
        return;
    }
    const glm::vec2 position = input.pointerPosition();
    switch (input.touch(0).phase) {
        case engine::TouchPhase::Began:
            BeginTouch(position);
            break;
        case engine::TouchPhase::Moved:
        // A resting finger also rewrites phase and position, so the touch data is refreshed in
        // each frame the single touch is held.
        case engine::TouchPhase::Stationary:
            MovedTouch(position);
            break;
        case engine::TouchPhase::Ended:
            EndedTouch(position);
            break;
        case engine::TouchPhase::Canceled:
            // Without this test a cancellation after the touch had already ended would store Ended
            // a second time and wake the swipe system again.
            if (touchIsDown()) EndTouchWithoutSwipe();
            break;
    }
}

// The move position is not reset here, so until the first move it still holds the one from the
// previous touch.
void TouchDetectSystem::BeginTouch(glm::vec2 position) {
    _inputDataEntity.ReplaceTouchPhase(engine::TouchPhase::Began);
    _inputDataEntity.ReplaceTouchDownPosition(position);
}

void TouchDetectSystem::MovedTouch(glm::vec2 position) {
    _inputDataEntity.ReplaceTouchPhase(engine::TouchPhase::Moved);
    _inputDataEntity.ReplaceTouchMovePosition(position);
}

void TouchDetectSystem::EndedTouch(glm::vec2 position) {
    _inputDataEntity.ReplaceTouchPhase(engine::TouchPhase::Ended);
    _inputDataEntity.ReplaceTouchUpPosition(position);
}

void TouchDetectSystem::EndTouchWithoutSwipe() {
    EndedTouch(_inputDataEntity.touchDownPosition().value);
}

InputSwipeSystem::InputSwipeSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input(), InputMatcher::TouchPhase().Added()), _context(contexts) {}

// The reaction fires for Began and Moved as well, and this is where they are dropped. The check
// looks at the current touch data, not at the entity passed in.
bool InputSwipeSystem::Filter(const InputEntity&) const {
    const InputEntity* touchData = _context.input().touchDataEntity();
    return touchData && touchData->hasTouchPhase() &&
           touchData->touchPhase().value == engine::TouchPhase::Ended;
}

void InputSwipeSystem::Execute(ecs::Entities<InputEntity>) {
    // The distance helpers read this pointer, so it must be set before SwipeDistanceCheckMet() is
    // called.
    _inputDataEntity = _context.input().touchDataEntity();
    if (!SwipeDistanceCheckMet()) return;
    const glm::vec2 down = _inputDataEntity->touchDownPosition().value;
    const glm::vec2 up = _inputDataEntity->touchUpPosition().value;
    SwipeDirection direction;
    if (IsVerticalSwipe())
        direction = down.y - up.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
    else
        direction = down.x - up.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
    _inputDataEntity->ReplaceTouchSwipeDirection(direction);
}

float InputSwipeSystem::VerticalMovementDistance() const {
    return std::fabs(_inputDataEntity->touchDownPosition().value.y -
                     _inputDataEntity->touchUpPosition().value.y);
}

float InputSwipeSystem::HorizontalMovementDistance() const {
    return std::fabs(_inputDataEntity->touchDownPosition().value.x -
                     _inputDataEntity->touchUpPosition().value.x);
}

bool InputSwipeSystem::SwipeDistanceCheckMet() const {
    // The axes are tested separately and strictly: exactly 100 is no swipe, and neither is a
    // diagonal of 80 by 80, although it is about 113 long.
    return VerticalMovementDistance() > MinSwipeDist || HorizontalMovementDistance() > MinSwipeDist;
}

// Equal distances count as horizontal.
bool InputSwipeSystem::IsVerticalSwipe() const {
    return VerticalMovementDistance() > HorizontalMovementDistance();
}

JoystickListenerSystem::JoystickListenerSystem(Contexts& contexts)
    : _context(contexts), _inputEntity(*contexts.input().touchDataEntity()) {}

void JoystickListenerSystem::Execute() {
    _inputEntity.ReplaceTouchJoystickDirection(glm::vec2(0.0f));
}

InputGroupSystems::InputGroupSystems(Contexts& contexts) {
    // Must stay ahead of JoystickListenerSystem, whose constructor dereferences the entity made
    // here.
    Add<TouchDetectSystem>(contexts);
    Add<InputSwipeSystem>(contexts);
    Add<JoystickListenerSystem>(contexts);
    Add<OpenStoreButtonListenerSystem>(contexts);
    Add<OpenMainMenuButtonListenerSystem>(contexts);
    Add<StartGameButtonListenerSystem>(contexts);
    Add<RestartGameButtonListenerSystem>(contexts);
    Add<CompleteGameButtonListenerSystem>(contexts);
    Add<StoreGetRandomSimpleStoreItemButtonListenerSystem>(contexts);
}

}  // namespace Core::Input
