#pragma once
// What the player did this frame, fed by the platform: BeginFrame(), then Handle() for each
// event since the last frame, then queries for the rest of the frame.
//
// Fingers (the mouse is finger 0) report exactly one phase per frame: Began in the frame they
// went down, even if they also moved or lifted; then Moved or Stationary while held; Ended or
// Canceled in the frame they end, after which they drop out of the list. A finger that goes
// down and up within one frame reports Began, and Ended the next frame; events that cannot be
// told apart in this frame wait for the next. Losing focus cancels every finger and lets go of
// every key.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/platform_event.h"

namespace engine {

enum class TouchPhase : uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int64_t finger = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};       // window pixels, origin bottom left
    glm::vec2 deltaPosition{0.0f};  // moved since the last frame
};

// What a key types without shift, by its name: "a" for "a", "`" for "backquote", " " for
// "space", "7" for "keypad 7"; empty for a key that types nothing ("return", "left shift").
std::string KeyText(std::string_view name);

class Input {
public:
    void BeginFrame();
    void Handle(const PlatformEvent& event);
    // Forgets everything: no fingers, no keys, focus regained, nothing pending.
    void Reset();

    int touchCount() const { return int(_fingers.size()); }
    // In the order the fingers went down; throws std::out_of_range outside 0..touchCount()-1.
    Touch touch(int index) const;
    // Where the first finger down is, or the mouse (even when no button is held).
    glm::vec2 pointerPosition() const { return _pointer; }

    // Key names as the platform gives them: "a", "return", "left shift"...
    bool keyDown(std::string_view name) const;  // went down this frame
    bool key(std::string_view name) const;      // is held
    bool keyUp(std::string_view name) const;    // went up this frame
    bool anyKeyDown() const { return !_down.empty(); }
    // UTF-8 typed this frame.
    const std::string& typedText() const { return _typed; }

    bool hasFocus() const { return _focus; }
    bool focusGained() const { return _focusGained; }  // this frame
    bool focusLost() const { return _focusLost; }
    bool paused() const { return _paused; }        // the application is in the background
    bool pausedNow() const { return _pausedNow; }  // went to the background this frame
    bool resumedNow() const { return _resumedNow; }
    bool quitRequested() const { return _quit; }
    // The drawable size from the last Resized event (0 before any), and whether it came now.
    glm::vec2 windowSize() const { return _windowSize; }
    bool resized() const { return _resized; }

private:
    struct Finger {
        int64_t id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 frameStart{0.0f};  // position when the frame began
        bool began = false;          // went down this frame
        bool moved = false;
        bool ending = false;  // ends this frame, as `endPhase`
        TouchPhase endPhase = TouchPhase::Ended;
    };

    Finger* Find(int64_t finger);
    void HandleFinger(const PlatformEvent& event);
    bool Waiting(int64_t finger) const;  // an earlier event of this finger waits for next frame

    std::vector<Finger> _fingers;
    std::vector<PlatformEvent> _waiting;  // finger events held over to the next frame
    glm::vec2 _pointer{0.0f};

    std::set<std::string, std::less<>> _held;
    std::set<std::string, std::less<>> _down;
    std::set<std::string, std::less<>> _up;
    std::string _typed;

    bool _focus = true;
    bool _focusGained = false;
    bool _focusLost = false;
    bool _paused = false;
    bool _pausedNow = false;
    bool _resumedNow = false;
    bool _quit = false;
    glm::vec2 _windowSize{0.0f};
    bool _resized = false;
};

}  // namespace engine
