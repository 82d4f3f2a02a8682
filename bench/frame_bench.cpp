// spotter-bench-frames [--frames-only] ASSETS SAVE [SCENE]
//
// Frames of the real game without drawing, on a gym that has been fully bought by standing on
// every purchase area: the mean and the slowest frame (purchases and saves included), and the
// heap allocations of quiet frames, those in which nothing is spawned, destroyed, saved or
// relabelled, with where they come from. Prints one "figure" line per measure. SAVE is a new
// folder, left holding the bought gym, or one that holds a gym with nothing left to buy, which is
// measured as it stands. With --frames-only the frames are measured alone: the allocations and
// the look at what each frame changed, which on a large gym costs more than the frame itself, are
// left out, and so are their figures.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_draw.h"
#include "generated/contexts.h"
#include "gym_run.h"
#include "world_state.h"

namespace {

constexpr int kWarmUp = 3600;    // frames: a minute of game time for clients to come
constexpr int kMeasured = 7200;  // frames: two minutes of game time

void Figure(const std::string& what, double value, const std::string& unit,
            const std::string& target) {
    std::printf("figure\t%s\t%.4g %s\t%s\n", what.c_str(), value, unit.c_str(), target.c_str());
}

// What can tell that a frame spawned, destroyed, saved or relabelled something.
struct Footprint {
    // Per context: live, all ever made, and the newest creation number, which moves also when a
    // frame destroys one entity and makes another in its place.
    std::vector<size_t> entities;
    size_t objects = 0;
    int64_t written = 0;  // the store's last write, in nanoseconds
    std::vector<std::string> texts;

    bool operator==(const Footprint& other) const {
        return entities == other.entities && objects == other.objects && written == other.written &&
               texts == other.texts;
    }
};

int64_t LastWrite(const std::filesystem::path& save) {
    int64_t latest = 0;
    for (const char* name : {"preferences.db", "preferences.db-wal"}) {
        struct stat info {};
        if (stat((save / name).c_str(), &info) == 0)
            latest = std::max(
                latest, int64_t(info.st_mtim.tv_sec) * 1000000000 + int64_t(info.st_mtim.tv_nsec));
    }
    return latest;
}

Footprint Take(bench::GymRun& run, const std::filesystem::path& save) {
    static std::vector<ecs::Entity*> live;
    Footprint footprint;
    for (ecs::ContextBase* context : run.game().contexts().allContexts()) {
        footprint.entities.push_back(context->count());
        footprint.entities.push_back(context->count() + context->reusableCount() +
                                     context->retainedCount());
        context->GetEntities(live);
        int newest = 0;
        for (const ecs::Entity* entity : live) newest = std::max(newest, entity->creationIndex());
        footprint.entities.push_back(size_t(newest));
    }
    footprint.objects = run.game().scene().liveObjectCount();
    footprint.written = LastWrite(save);
    for (const engine::ui::VisibleText& text : engine::ui::VisibleTexts(run.game().scene()))
        footprint.texts.push_back(text.text);
    for (const std::string& text : Drive::LabelTexts(run.game().scene()))
        footprint.texts.push_back(text);
    return footprint;
}

}  // namespace

int main(int argc, char** argv) {
    const bool framesOnly = argc > 1 && std::string(argv[1]) == "--frames-only";
    if (framesOnly) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: spotter-bench-frames [--frames-only] ASSETS SAVE [SCENE]\n");
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    const std::filesystem::path save = argv[2];
    const std::string scene = argc > 3 ? argv[3] : "scenes/main.json";
    try {
        bench::GymRun run(assets, save, scene, 100000000);
        std::vector<double> buying;
        // A save that holds a gym with nothing left to buy (ten copies of a bought one, written
        // from its records) is not bought again: the player only goes to the hiring desk at which
        // buying would have left it, in the room its save has it in.
        int bought = 0;
        if (run.LeftToBuy() == 0)
            run.VisitDesk(run.playerRoom());
        else
            bought = run.BuyEverything([&](double ms) { buying.push_back(ms); });
        run.Frames(kWarmUp);
        std::fprintf(stderr, "bought %d things in %zu frames; %d left; %zu entities, %zu objects\n",
                     bought, buying.size(), run.LeftToBuy(), run.entityCount(),
                     run.game().scene().liveObjectCount());

        std::vector<double> steady;
        size_t quiet = 0, quietAllocating = 0, quietAllocations = 0, maxQuiet = 0;
        int walkers = 0;
        std::vector<std::vector<void*>> traces;
        for (int i = 0; i < kMeasured; ++i) {
            if (framesOnly) {
                steady.push_back(run.Frame());
                walkers = std::max(walkers, run.walkerCount());
                continue;
            }
            const Footprint before = Take(run, save);
            bench::AllocationCounter::Start(quietAllocating < 20 ? 64 : 0);
            // Keeping the stacks of a frame's allocations is the counter's cost, not the frame's.
            const double ms = run.Frame() - bench::AllocationCounter::TracingMilliseconds();
            const size_t allocations = bench::AllocationCounter::Stop();
            steady.push_back(ms);
            walkers = std::max(walkers, run.walkerCount());
            if (!(Take(run, save) == before)) continue;
            ++quiet;
            quietAllocations += allocations;
            maxQuiet = std::max(maxQuiet, allocations);
            if (allocations == 0) continue;
            if (quietAllocating++ < 20)
                for (auto& trace : bench::AllocationCounter::TracedStacks())
                    traces.push_back(std::move(trace));
        }
        const double mean = std::accumulate(steady.begin(), steady.end(), 0.0) / steady.size();
        std::vector<double> all = buying;
        all.insert(all.end(), steady.begin(), steady.end());
        const double slowest = *std::max_element(all.begin(), all.end());
        const auto over = std::count_if(all.begin(), all.end(), [](double ms) { return ms > 4.0; });
        std::sort(steady.begin(), steady.end());
        std::fprintf(stderr, "%zu entities, %zu objects after measuring\n", run.entityCount(),
                     run.game().scene().liveObjectCount());
        Figure("frame without drawing, bought gym: mean", mean, "ms", "0.25 ms");
        Figure("frame without drawing: 99th percentile", steady[steady.size() * 99 / 100], "ms",
               "-");
        Figure("slowest frame, purchases and saves included", slowest, "ms", "4 ms");
        Figure("frames over 4 ms", double(over), "frames", "0");
        Figure(
            "buying frames: mean",
            std::accumulate(buying.begin(), buying.end(), 0.0) / std::max<size_t>(buying.size(), 1),
            "ms", "-");
        Figure("walkers at once: most", double(walkers), "walkers", "-");
        if (framesOnly) return 0;
        Figure("quiet frames measured", double(quiet), "frames", "-");
        Figure("quiet frames that allocate", double(quietAllocating), "frames", "0");
        Figure("allocations in a quiet frame: mean",
               quiet ? double(quietAllocations) / double(quiet) : 0.0, "allocs", "0");
        Figure("allocations in a quiet frame: most", double(maxQuiet), "allocs", "0");
        std::map<std::string, size_t> origins;
        for (const std::string& stack : bench::AllocationCounter::Describe(traces, 6))
            ++origins[stack];
        std::vector<std::pair<size_t, std::string>> ranked;
        for (const auto& [stack, count] : origins) ranked.push_back({count, stack});
        std::sort(ranked.rbegin(), ranked.rend());
        for (const auto& [count, stack] : ranked)
            std::printf("origin\t%zu x  %s\n", count, stack.c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "spotter-bench-frames: %s\n", error.what());
        return 1;
    }
    return 0;
}
