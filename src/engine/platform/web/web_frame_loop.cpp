// The loop of a browser page: the browser calls back at each display refresh, and the pacer
// picks the callbacks that step a frame. Hiding the page (another tab, the phone's home screen,
// a reload) stops the callbacks, so the hide runs one frame at once, in which the game pauses,
// goes silent and writes its saves, and then the save folder is copied into the browser's storage.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

#include "engine/log/log.h"
#include "engine/platform/frame_loop.h"
#include "engine/platform/frame_pacer.h"
#include "engine/prefs/web/browser_storage.h"

namespace engine {

namespace {

// How often the save folder is copied into the browser's storage while the game runs, seconds.
constexpr double kKeepInterval = 2.0;

struct PageLoop {
    FrameFunction frame;
    FramePacer pacer;
    double last = -1.0;     // seconds, when the last frame ran
    double lastKept = 0.0;  // seconds, when the save was last copied
    bool stopped = false;
};

std::unique_ptr<PageLoop> gLoop;

double Now() {
    return emscripten_get_now() / 1000.0;
}

void RunFrame(double now) {
    PageLoop& loop = *gLoop;
    const double seconds = loop.last < 0.0 ? 0.0 : std::min(now - loop.last, 0.1);
    loop.last = now;
    FrameStep step;
    try {
        step = loop.frame(seconds);
    } catch (const std::exception& error) {
        // As the desktop app ends on an error that leaves a frame, with one line that says why.
        std::fprintf(stderr, "spotter: %s\n", error.what());
        step.stop = true;
    }
    if (step.framesPerSecond != loop.pacer.framesPerSecond())
        loop.pacer.framesPerSecond(std::max(step.framesPerSecond, 1));
    if (now - loop.lastKept >= kKeepInterval || step.stop) {
        loop.lastKept = now;
        browser_storage::Keep();
    }
    if (step.stop) {
        loop.stopped = true;
        emscripten_cancel_main_loop();
    }
}

void OnRefresh() {
    if (!gLoop || gLoop->stopped) return;
    const double now = Now();
    if (gLoop->pacer.Due(now)) RunFrame(now);
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (!gLoop || gLoop->stopped || !event->hidden) return EM_FALSE;
    RunFrame(Now());
    gLoop->lastKept = Now();
    browser_storage::Keep();
    return EM_FALSE;
}

}  // namespace

void RunFrameLoop(Window&, const FrameFunction& frame) {
    if (!browser_storage::Available())
        LogWarning("The browser keeps no storage for this page: the game plays on but can't save");
    gLoop = std::make_unique<PageLoop>();
    gLoop->frame = frame;
    gLoop->lastKept = Now();
    // After the window's own handler, which queues the hide as a window event for this frame.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_main_loop(OnRefresh, 0, EM_FALSE);
}

}  // namespace engine
