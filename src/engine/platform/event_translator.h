#pragma once
// Turns SDL's events into PlatformEvents. Holds what a single event doesn't say: which fingers
// are down (to cancel them when the app loses the screen), whether the app is paused, and the
// last drawable size reported.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "engine/input/platform_event.h"

namespace engine {

// A key's name as PlatformEvent gives it: lower case, "a", "1", "backquote", "return", "tab",
// "up", "left shift", "escape"... by the key's meaning in the keyboard layout, or by its place
// on a US keyboard where the layout gives a letter outside ASCII. Keys SDL can't name give "".
std::string KeyName(const SDL_Keysym& key);

class EventTranslator {
public:
    // The window's size in points and its drawable size in pixels, for converting positions.
    // The first call also sets the size that counts as already reported.
    void Sizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);

    // Appends the PlatformEvents for one SDL event (none, one, or several).
    void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);

private:
    glm::vec2 FromWindowPoints(int x, int y) const;
    glm::vec2 FromNormalised(float x, float y) const;
    void Pause(std::vector<PlatformEvent>& out);
    void Resume(std::vector<PlatformEvent>& out);
    void CancelFingers(std::vector<PlatformEvent>& out);
    void Resized(std::vector<PlatformEvent>& out);

    glm::ivec2 _windowPoints{1};
    glm::ivec2 _drawablePixels{1};
    glm::ivec2 _reportedSize{0};
    std::set<int64_t> _fingersDown;
    bool _paused = false;
    bool _minimised = false;
};

}  // namespace engine
