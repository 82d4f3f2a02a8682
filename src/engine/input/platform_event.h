#pragma once
// What the platform (a window, a browser page or the scripted driver) reports between frames.
// Positions are window pixels with the origin at the bottom left, y up. The mouse is finger 0.

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

struct PlatformEvent {
    enum class Kind : uint8_t {
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,  // the platform took the finger away (a system gesture, an alert)
        KeyDown,       // `key` is the key's name: "a", "1", "backquote", "return", "left shift"…
        KeyUp,
        Text,  // `text` is UTF-8 typed by the keyboard
        FocusGained,
        FocusLost,
        Paused,  // the application went to the background
        Resumed,
        Resized,  // `size` is the new drawable size in pixels
        Quit,
    };
    Kind kind = Kind::Quit;
    int64_t finger = 0;
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    std::string key;
    std::string text;
};

}  // namespace engine
