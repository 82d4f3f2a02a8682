#pragma once
// Taps on the user interface. When a finger goes down, the topmost raycast target under it
// is found (ui::HitTest) and the PointerHandler on that object, or on its nearest parent that
// has one, gets OnPointerDown. When that finger ends (lifted or cancelled) the same handler
// gets OnPointerUp, wherever the finger is by then, if its object still exists.

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

#include "engine/scene/object_id.h"

namespace engine {
class Input;
class Scene;
}  // namespace engine

namespace engine::ui {

struct PointerEvent {
    int64_t finger = 0;
    glm::vec2 position{0.0f};       // window pixels, now
    glm::vec2 pressPosition{0.0f};  // window pixels, where the finger went down
    bool canceled = false;          // on up: the platform took the finger away
};

// Implemented by behaviours that take taps (buttons, joysticks).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class UiInput {
public:
    // Once a frame, after the input is fed and while the layout of last frame is current.
    void Process(Scene& scene, const Input& input);
    // Forgets every press without sending anything.
    void Reset() { _presses.clear(); }
    // The finger went down on a handler and has not ended yet.
    bool pressing(int64_t finger) const { return _presses.count(finger) != 0; }

private:
    struct Press {
        ObjectId object;  // of the handler, to check it still exists
        PointerHandler* handler;
        glm::vec2 pressPosition;
    };
    void Release(Scene& scene, int64_t finger, glm::vec2 position, bool canceled);

    std::map<int64_t, Press> _presses;
};

}  // namespace engine::ui
