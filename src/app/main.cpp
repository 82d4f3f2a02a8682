// The game in a window: options, the window, and a loop paced at 60 frames a second.

#include <chrono>
#include <cstdio>
#include <thread>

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
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/world_draw_list.h"

namespace {

using Clock = std::chrono::steady_clock;

int Run(const Core::RunOptions& options) {
    engine::WindowOptions windowOptions;
    windowOptions.title = "Spotter";
    windowOptions.size = options.size;
    std::unique_ptr<engine::Window> window = engine::Window::Create(windowOptions);
    engine::Renderer renderer;
    engine::ImmediatePass immediatePass;
    const bool swapPaces = window->SyncToSixtyHertz();

    // Sound through the default device; where there is none the game plays on in silence.
    engine::AudioOutput::OpenDevice();
    Core::RunOptions run = options;
    run.size = window->drawableSize();
    Core::GameRunner game(run);

    std::vector<engine::PlatformEvent> events;
    engine::DrawList drawList;
    engine::WorldDrawList worldDrawList;
    auto last = Clock::now();
    auto next = last;
    while (!game.quitRequested()) {
        events.clear();
        window->PollEvents(events);
        const auto now = Clock::now();
        // A long stall (a debugger, a suspended laptop) counts as one slow frame, not a jump.
        const double seconds = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
        last = now;
        game.Frame(seconds, events);
        if (game.paused()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            next = Clock::now();
            continue;
        }
        drawList.clear();
        game.BuildDrawList(drawList);
        const bool world = game.BuildWorldDrawList(worldDrawList);
        renderer.BeginFrame(window->drawableSize(), engine::Colour(0.42f, 0.72f, 0.93f, 1.0f));
        if (world) renderer.DrawWorld(worldDrawList);
        renderer.DrawUi(drawList);
        // Tools that draw themselves (the developer console) go over everything.
        if (const engine::ImmediateUi* tools = engine::ImmediateUi::Drawn())
            immediatePass.Draw(*tools, window->drawableSize());
        renderer.EndFrame();
        window->SwapBuffers();
        if (!swapPaces) {
            const auto frame = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(1.0 / Platform::TargetFrameRate()));
            next += frame;
            if (next < Clock::now()) next = Clock::now();  // behind: don't try to catch up
            std::this_thread::sleep_until(next);
        }
    }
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
