/*
 * Turns touches into paired down and up calls on handlers. Process first cancels presses whose
 * finger has vanished, then goes through the current touches; both ways of ending go through
 * Release, which drops the press before telling the handler.
 */
#include "engine/ui/pointer.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_draw.h"

namespace engine::ui {

void UiInput::Process(Scene& scene, const Input& input) {
    // A press whose finger is no longer reported at all (the input was reset) ends cancelled.
    std::vector<int64_t> lost;
    // Lost fingers are collected first because Release erases from _presses, which would
    // invalidate this loop's iterator.
    for (const auto& entry : _presses) {
        bool seen = false;
        for (int i = 0; i < input.touchCount(); ++i)
            seen = seen || input.touch(i).finger == entry.first;
        if (!seen) lost.push_back(entry.first);
    }
    for (int64_t finger : lost) Release(scene, finger, _presses.at(finger).pressPosition, true);

    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch touch = input.touch(i);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Release(scene, touch.finger, touch.position, touch.phase == TouchPhase::Canceled);
            continue;
        }
        // A finger that already holds a press keeps its first handler; a second Began for it is
        // ignored.
        if (touch.phase != TouchPhase::Began || _presses.count(touch.finger)) continue;
        SceneObject* hit = HitTest(scene, touch.position);
        for (SceneObject* at = hit; at; at = at->parent()) {
            PointerHandler* handler = at->GetBehaviour<PointerHandler>();
            if (!handler) continue;
            // Stored before OnPointerDown, so pressing() is already true inside the handler.
            _presses[touch.finger] = Press{at->id(), handler, touch.position};
            PointerEvent event;
            event.finger = touch.finger;
            event.position = touch.position;
            event.pressPosition = touch.position;
            handler->OnPointerDown(event);
            break;
        }
    }
}

void UiInput::Release(Scene& scene, int64_t finger, glm::vec2 position, bool canceled) {
    const auto found = _presses.find(finger);
    if (found == _presses.end()) return;
    // Copied because the erase destroys the entry, while the handler and press position are still
    // needed.
    const Press press = found->second;
    _presses.erase(found);
    // The handler is a bare pointer, so it may be used only once the id shows that its object
    // still exists.
    if (!scene.Get(press.object)) return;  // the handler's object was destroyed meanwhile
    PointerEvent event;
    event.finger = finger;
    event.position = position;
    event.pressPosition = press.pressPosition;
    event.canceled = canceled;
    press.handler->OnPointerUp(event);
}

}  // namespace engine::ui
