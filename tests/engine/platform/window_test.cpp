/*
 * Checks window creation against the real environment and, where a display exists, against a real
 * GL context. One test strips the display variables and expects creation to throw. The other opens
 * a window, compares its sizes, draws one cleared frame through the renderer and reads it back
 * before swapping.
 */
#include "engine/platform/window.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/renderer.h"

namespace engine {
namespace {

// Sets an environment variable for the life of the object, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        // Copied into a string before the change, because setenv and unsetenv may invalidate the
        // pointer getenv returned. An unset variable leaves _old empty, which tells the destructor
        // to unset it again.
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment() {
        if (_old)
            setenv(_name.c_str(), _old->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }

private:
    std::string _name;
    std::optional<std::string> _old;
};

TEST(Window, RefusesToOpenWithoutADisplay) {
    ScopedEnvironment display("DISPLAY", nullptr);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnvironment driver("SDL_VIDEODRIVER", nullptr);
    try {
        Window::Create({});
        FAIL() << "a window opened with no display";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("no display: set DISPLAY", 0), 0u)
            << error.what();
    }
}

// Needs a display (an X server such as xvfb-run gives); skipped without one.
TEST(Window, OpensPortraitWithAGlEsContextAndDraws) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    std::unique_ptr<Window> window = Window::Create({"window test"});
    EXPECT_EQ(window->size(), glm::ivec2(540, 960));
    EXPECT_GE(window->pixelDensity(), 1.0f);
    // Drawable size is in pixels: at a density of 1.5 it would be 810 by 1440.
    EXPECT_EQ(window->drawableSize(),
              glm::ivec2(glm::vec2(540.0f, 960.0f) * window->pixelDensity()));
    EXPECT_GE(window->refreshRate(), 0);

    Renderer renderer;
    const glm::ivec2 size = window->drawableSize();
    renderer.BeginFrame(size, {0.0f, 0.5f, 1.0f, 1.0f});
    renderer.EndFrame();
    const std::vector<uint8_t> pixels = renderer.ReadPixels();
    // Byte offset of the middle pixel at four bytes each: for 540 by 960 it is (480 * 540 + 270) *
    // 4 = 1037880.
    const size_t centre = (size_t(size.y / 2) * size_t(size.x) + size_t(size.x / 2)) * 4;
    EXPECT_EQ(pixels[centre + 0], 0);
    // 0.5 * 255 is 127.5, which may round either way.
    EXPECT_NEAR(pixels[centre + 1], 128, 1);
    EXPECT_EQ(pixels[centre + 2], 255);
    window->SwapBuffers();

    std::vector<PlatformEvent> events;
    window->PollEvents(events);
    for (const PlatformEvent& event : events) EXPECT_NE(event.kind, PlatformEvent::Kind::Quit);
}

}  // namespace
}  // namespace engine
