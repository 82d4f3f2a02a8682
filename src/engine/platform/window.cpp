/*
 * Opens an SDL window with a GL ES context and passes SDL's events through a translator. Creation
 * runs in a fixed order: hints, video subsystem, driver check, GL attributes, window, context, and
 * last a check of the version that was really given. The SDL handles live in a struct whose
 * destructor undoes the steps reached, so a throw partway cleans up after itself. The translator
 * is told the window's sizes at the start and again at each window event, before that event is
 * translated.
 */
#include "engine/platform/window.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/platform/event_translator.h"
#include "engine/render/gl.h"

namespace engine {

namespace {

std::string SdlError(const char* what) {
    return fmt::format("{}: {}", what, SDL_GetError());
}

// SDL quietly picks its offscreen or dummy driver when there is no display to open; a window
// there shows nothing to anyone, so that counts as no display unless it was asked for by name.
bool IsHeadlessDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Searches within the variable, so a list such as "x11,offscreen" counts as asking for offscreen.
bool AskedForDriver(const char* driver) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && driver && std::strstr(asked, driver) != nullptr;
}

}  // namespace

struct Window::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    // The context goes before its window, and the subsystem last. Either handle is still null if
    // creation stopped early.
    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    if (options.size.x < 1 || options.size.y < 1)
        throw std::invalid_argument(
            fmt::format("window size {}x{}", options.size.x, options.size.y));

    // EGL on X11 too, so that every platform makes its ES context the same way.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // Stops SDL from making touch events out of mouse input, which would report one click twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string error = SdlError("no display: set DISPLAY or WAYLAND_DISPLAY (SDL says");
        throw std::runtime_error(error + ")");
    }
    std::unique_ptr<Window> window(new Window());
    // Made only once the subsystem has started, so that its SDL_QuitSubSystem matches a successful
    // start.
    window->_sdl = std::make_unique<Sdl>();
    Sdl& sdl = *window->_sdl;

    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsHeadlessDriver(driver) && !AskedForDriver(driver))
        throw std::runtime_error(
            "no display: set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run "
            "(screenshots need no window)");

    // SDL uses these when it creates the window and context, so setting them later would have no
    // effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    sdl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
    if (!sdl.window) throw std::runtime_error(SdlError("cannot open a window"));
    sdl.context = SDL_GL_CreateContext(sdl.window);
    if (!sdl.context) throw std::runtime_error(SdlError("cannot create a GL ES 3.0 context"));
    if (SDL_GL_MakeCurrent(sdl.window, sdl.context) != 0)
        throw std::runtime_error(SdlError("cannot make the GL context current"));

    // A driver may hand back another version than the one asked for. The 11 characters compared
    // accept "OpenGL ES 3.0" and "OpenGL ES 3.2" but not "OpenGL ES 2.0" or desktop GL.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0)
        throw std::runtime_error(fmt::format("the display offers {} where OpenGL ES 3.0 is needed",
                                             version ? version : "no GL"));

    window->_translator = std::make_unique<EventTranslator>();
    window->_translator->Sizes(window->size(), window->drawableSize());
    return window;
}

// Defined here, where Sdl and EventTranslator are complete types, as the unique_ptrs need.
Window::~Window() = default;

void Window::PollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Refreshed first, so this event and those after it are translated with the current sizes.
        if (event.type == SDL_WINDOWEVENT) _translator->Sizes(size(), drawableSize());
        _translator->Translate(event, out);
    }
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 pixels(0);
    SDL_GL_GetDrawableSize(_sdl->window, &pixels.x, &pixels.y);
    return pixels;
}

glm::ivec2 Window::size() const {
    glm::ivec2 points(0);
    SDL_GetWindowSize(_sdl->window, &points.x, &points.y);
    return points;
}

float Window::pixelDensity() const {
    const glm::ivec2 points = size();
    // A window 540 points wide with 1080 pixels gives 2. A width of 0 gives 1 instead of a
    // division by zero.
    return points.x > 0 ? float(drawableSize().x) / float(points.x) : 1.0f;
}

void Window::SwapBuffers() {
#ifdef __EMSCRIPTEN__
    // A page shows what was drawn when its refresh callback returns; the swap would only ask the
    // browser whether the context was lost, which nothing here reads.
#else
    SDL_GL_SwapWindow(_sdl->window);
#endif
}

int Window::refreshRate() const {
    const int display = SDL_GetWindowDisplayIndex(_sdl->window);
    SDL_DisplayMode mode;
    // A negative index stops the test before SDL is asked for a mode, so an unfilled mode is never
    // read.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool Window::SetSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

int Window::swapInterval() const {
    return SDL_GL_GetSwapInterval();
}

bool Window::SyncToSixtyHertz() {
    const int hertz = refreshRate();
    // The rate is a whole number, so a 59.94 Hz display may show up as 59. At 120 Hz, syncing
    // would run the game at double speed. An unknown rate (0) or a refused interval also ends with
    // sync off and the caller's timer in charge.
    if (hertz >= 59 && hertz <= 61 && SetSwapInterval(1)) return true;
    SetSwapInterval(0);
    return false;
}

}  // namespace engine
