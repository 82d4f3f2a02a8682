// The game in a window (or a browser page): options, the window, and the platform's frame loop,
// paced at the rate the game asks for.

#include <cstdio>
#include <memory>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/options.h"
#include "core/entry/game_runner.h"
#include "core/platform/services.h"
#include "engine/audio/audio_output.h"
#include "engine/draw_list.h"
#include "engine/immediate/immediate_pass.h"
#include "engine/immediate/immediate_ui.h"
#include "engine/log/log.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/world_draw_list.h"

namespace {

std::unique_ptr<engine::Window> OpenWindow(const Core::RunOptions& options) {
    engine::WindowOptions windowOptions;
    windowOptions.title = "Spotter";
    windowOptions.size = options.size;
    return engine::Window::Create(windowOptions);
}

// The run's options with the window's real drawable size; opens the sound device on the way
// (where there is none the game plays on in silence).
Core::RunOptions ForWindow(Core::RunOptions options, const engine::Window& window) {
    engine::AudioOutput::OpenDevice();
    options.size = window.drawableSize();
    return options;
}

// Everything a run holds. The frame loop keeps it for as long as it runs: on the desktop until
// the game ends, in a browser for the life of the page.
struct Running {
    explicit Running(const Core::RunOptions& options)
        : window(OpenWindow(options)), game(ForWindow(options, *window)) {}

    engine::FrameStep Frame(double seconds) {
        engine::FrameStep step;
        events.clear();
        window->PollEvents(events);
        game.Frame(seconds, events);
        step.framesPerSecond = Platform::TargetFrameRate();
        if (game.quitRequested()) {
            step.stop = true;
            return step;
        }
        if (game.paused()) {
            step.paused = true;
            return step;
        }
        drawList.clear();
        game.BuildDrawList(drawList);
        const engine::WorldDrawList* world = game.WorldToDraw();
        renderer.BeginFrame(window->drawableSize(), engine::Colour(0.42f, 0.72f, 0.93f, 1.0f));
        if (world) renderer.DrawWorld(*world);
        renderer.DrawUi(drawList);
        // Tools that draw themselves (the developer console) go over everything.
        if (const engine::ImmediateUi* tools = engine::ImmediateUi::Drawn()) {
            immediatePass.Draw(*tools, window->drawableSize());
            if (immediatePass.setGlState()) renderer.ForgetGlState();  // the tools' own state
        }
        renderer.EndFrame();
        window->SwapBuffers();
        return step;
    }

    std::unique_ptr<engine::Window> window;  // first: the others need its GL context
    engine::Renderer renderer;
    engine::ImmediatePass immediatePass;
    Core::GameRunner game;
    std::vector<engine::PlatformEvent> events;
    engine::DrawList drawList;
};

int Run(const Core::RunOptions& options) {
    auto app = std::make_shared<Running>(options);
    engine::Window& window = *app->window;
    engine::RunFrameLoop(window, [app](double seconds) { return app->Frame(seconds); });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli("Spotter: run a gym, from one treadmill to a golf range.");
    cli.set_version_flag("--version", std::string("spotter ") + SPOTTER_VERSION);
    std::string save = App::DefaultSaveFolder().string();
    std::string assets = App::DefaultAssetsFolder(argv[0]).string();
    std::string size = "540x960";
    cli.add_option("--save", save, "Folder of the save")->capture_default_str();
    cli.add_option("--assets", assets, "Folder of the game's assets")->capture_default_str();
    cli.add_option("--size", size, "Window size in points, WIDTHxHEIGHT")->capture_default_str();
    CLI11_PARSE(cli, argc, argv);

    const auto windowSize = App::ParseSize(size);
    if (!windowSize) {
        std::fprintf(stderr, "spotter: --size wants WIDTHxHEIGHT, such as 540x960, not \"%s\"\n",
                     size.c_str());
        return 2;
    }
    Core::RunOptions options;
    options.save = save;
    options.assets = assets;
    options.size = *windowSize;
    try {
        return Run(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "spotter: %s\n", error.what());
        return 1;
    }
}
