// spotter-bench-draw ASSETS SAVE [SHADOW_MAP_SIZE SAMPLES SMOOTH_EDGES]
//
// Drawn frames of the bought gym in SAVE at 540x960 on whatever GL the machine offers (software
// rendering here): the view with the most draw calls, found by standing the player at every
// room and service point, and the time of a whole frame there (step, draw lists, drawing, and
// waiting for the GL to finish), then its calls once its scenery has stood long enough to
// merge. Prints one "figure" line per measure. The world is drawn with the renderer's default
// settings, or with the shadow map size, samples and edge smoothing (0 or 1) given, to weigh
// what each costs. The processor time of a frame, summed over every thread, is the figure to
// compare on a loaded machine; wall times there say more about the load.

#include <GLES3/gl3.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "engine/bindings/world_bindings.h"
#include "engine/draw_list.h"
#include "engine/platform/offscreen_context.h"
#include "engine/render/gl_state.h"
#include "engine/render/renderer.h"
#include "engine/render/world_batches.h"
#include "engine/world_draw_list.h"
#include "generated/contexts.h"
#include "gym_run.h"
#include "world_state.h"

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of the whole process, every thread (a software renderer shades on several),
// in milliseconds. On a loaded machine it moves far less than wall time, which waits its turn.
double ProcessorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

void Figure(const char* what, double value, const char* unit, const char* target) {
    std::printf("figure\t%s\t%.4g %s\t%s\n", what, value, unit, target);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: spotter-bench-draw ASSETS SAVE\n");
        return 2;
    }
    try {
        bench::GymRun run(argv[1], argv[2], "scenes/main.json", 0);
        Core::GameRunner& game = run.game();
        auto gl = engine::OffscreenContext::Create(game.size());
        std::fprintf(stderr, "drawing with %s\n", gl->description().c_str());
        engine::Renderer renderer;
        if (argc >= 6) {
            engine::WorldPassSettings settings;
            settings.shadowMapSize = std::atoi(argv[3]);
            settings.samples = std::atoi(argv[4]);
            settings.smoothEdges = std::atoi(argv[5]) != 0;
            renderer.worldSettings(settings);
        }
        engine::DrawList list;
        // Where a drawn frame's time goes, in milliseconds: reading the scene into the draw
        // lists, handing them to GL, and waiting for GL to finish.
        double listing = 0.0, submitting = 0.0, finishing = 0.0;
        // Of the listing, the world's list alone; and what the kept list read again.
        double worldListing = 0.0, redone = 0.0, relaid = 0.0, afresh = 0.0;
        engine::WorldDrawList fresh;
        const engine::KeptDrawList& kept = engine::WorldBindings::Of(game.scene())->keptDraw();
        auto since = [](Clock::time_point start) {
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        };
        auto draw = [&]() {
            auto start = Clock::now();
            list.clear();
            game.BuildDrawList(list);
            const auto worldStart = Clock::now();
            const engine::WorldDrawList* world = game.WorldToDraw();
            worldListing += since(worldStart);
            listing += since(start);
            redone += double(kept.redone());
            relaid += kept.relaid() ? 1.0 : 0.0;
            // The same world read whole, as before the list was kept, for comparison; it is
            // not drawn.
            const auto freshStart = Clock::now();
            game.BuildWorldDrawList(fresh);
            afresh += since(freshStart);
            start = Clock::now();
            renderer.BeginFrame(game.size(), engine::Colour(0.42f, 0.72f, 0.93f, 1.0f));
            if (world) renderer.DrawWorld(*world);
            renderer.DrawUi(list);
            renderer.EndFrame();
            submitting += since(start);
            start = Clock::now();
            glFinish();
            finishing += since(start);
            return renderer.drawCalls();
        };

        // The busiest view: the most draw calls, seen from every place one can stand to buy.
        int busiest = -1;
        float busiestX = 0.0f, busiestZ = 0.0f;
        for (const auto& target : Drive::Targets(game.contexts())) {
            if (!target.contains("x")) continue;
            run.StandAt(target["x"], target["z"]);
            run.Frames(90);  // the camera settles
            const int calls = draw();
            if (calls > busiest) {
                busiest = calls;
                busiestX = target["x"];
                busiestZ = target["z"];
            }
        }
        run.StandAt(busiestX, busiestZ);
        run.Frames(90);
        for (int i = 0; i < 10; ++i) draw();  // shaders and buffers are built
        std::vector<double> frames;
        listing = submitting = finishing = worldListing = redone = relaid = afresh = 0.0;
        const uint64_t askedStart = renderer.glState().asked();
        const uint64_t sentStart = renderer.glState().sent();
        const double processorStart = ProcessorMs();
        for (int i = 0; i < 120; ++i) {
            const auto start = Clock::now();
            run.Frame();
            busiest = std::max(busiest, draw());
            frames.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        const double processor = (ProcessorMs() - processorStart) / double(frames.size());
        const double stateAsked =
            double(renderer.glState().asked() - askedStart) / double(frames.size());
        const double stateSent =
            double(renderer.glState().sent() - sentStart) / double(frames.size());
        const double count = double(frames.size());
        const double listed = listing / count, submitted = submitting / count,
                     finished = finishing / count;
        const double worldListed = worldListing / count, readAgain = redone / count,
                     laidAgain = relaid / count * 100.0, readWhole = afresh / count;
        std::fprintf(stderr, "busiest view from (%.1f, %.1f)\n", double(busiestX),
                     double(busiestZ));
        const engine::WorldStats& stats = renderer.worldStats();
        std::fprintf(stderr,
                     "world: %d instances, %d in view (%d merged scenery batches), %d casting "
                     "shadows; %d calls, %d of them for shadows; %d calls for the interface\n",
                     stats.instances, stats.drawn, stats.batches, stats.shadowCasters,
                     stats.drawCalls, stats.shadowDrawCalls,
                     renderer.drawCalls() - stats.drawCalls);
        // A view that has stood long enough for its scenery's shadow casters to merge by place,
        // as it does for a player who stays in it.
        int settled = 0;
        for (uint64_t i = 0; i < engine::WorldBatches::kSettled; ++i) {
            run.Frame();
            settled = draw();
        }
        Figure("draw calls in the busiest view", busiest, "calls", "60");
        Figure("the same view once its scenery has settled", settled, "calls", "-");
        Figure("drawn frame at 540x960, software, busiest view: mean",
               std::accumulate(frames.begin(), frames.end(), 0.0) / double(frames.size()), "ms",
               "16 ms");
        Figure("drawn frame: processor time, all threads", processor, "ms", "-");
        Figure("drawn frame: slowest", *std::max_element(frames.begin(), frames.end()), "ms", "-");
        Figure("drawn frame: reading the scene into draw lists", listed, "ms", "-");
        Figure("drawn frame: of that, the world's kept list", worldListed, "ms", "-");
        Figure("drawn frame: the world's list read whole instead", readWhole, "ms", "-");
        Figure("drawn frame: world graphics read again", readAgain, "graphics", "-");
        Figure("drawn frame: world arrays laid again", laidAgain, "% of frames", "-");
        Figure("drawn frame: handing the lists to GL", submitted, "ms", "-");
        Figure("drawn frame: waiting for GL to finish", finished, "ms", "-");
        // State calls that set what was set already go unsent.
        Figure("drawn frame: GL state calls asked for", stateAsked, "calls", "-");
        Figure("drawn frame: of those, sent", stateSent, "calls", "-");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "spotter-bench-draw: %s\n", error.what());
        return 1;
    }
    return 0;
}
