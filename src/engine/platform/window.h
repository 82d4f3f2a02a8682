#pragma once
// The game's window: SDL2 with an OpenGL ES 3.0 context, resizable and high-DPI, portrait unless
// told otherwise. Reports input and life-cycle changes as PlatformEvents.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/platform_event.h"

namespace engine {

struct WindowOptions {
    std::string title;
    glm::ivec2 size{540, 960};  // window points, before the display's pixel density
    bool resizable = true;
};

class EventTranslator;

class Window {
public:
    // Opens the window and makes its GL context current. Throws std::runtime_error with one
    // line saying why when it can't: no display (SDL would otherwise fall back to drawing
    // nowhere), no GL ES 3.0, or SDL's own error.
    static std::unique_ptr<Window> Create(const WindowOptions& options);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Appends what happened since the last call. Positions are drawable pixels from the bottom
    // left, y up. The mouse is finger 0 (left button); touch fingers are 1 and up.
    void PollEvents(std::vector<PlatformEvent>& out);

    glm::ivec2 drawableSize() const;  // pixels
    glm::ivec2 size() const;          // window points
    float pixelDensity() const;       // drawable pixels per window point

    void SwapBuffers();

    // Hz of the display the window is on; 0 when the display doesn't say.
    int refreshRate() const;
    // 1 waits for the display's vertical blank on every swap, 0 doesn't. Returns false when the
    // driver refused, so that the caller paces frames by its own timer.
    bool SetSwapInterval(int interval);
    int swapInterval() const;

    // For a game that runs at 60 frames a second on any display: turns vertical sync on when the
    // display runs at 60 Hz (59 to 61), else off. Returns true when swapping now paces frames at
    // 60 a second, false when the caller must wait for each frame by its own timer.
    bool SyncToSixtyHertz();

private:
    Window() = default;

    struct Sdl;
    std::unique_ptr<Sdl> _sdl;
    std::unique_ptr<EventTranslator> _translator;
};

}  // namespace engine
