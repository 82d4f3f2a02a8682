#include "engine/platform/event_translator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = engine::PlatformEvent::Kind;

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event FingerDown(SDL_FingerID finger) {
    SDL_Event event{};
    event.type = SDL_FINGERDOWN;
    event.tfinger.fingerId = finger;
    event.tfinger.x = 0.5f;
    event.tfinger.y = 0.5f;
    return event;
}

std::vector<Kind> Kinds(const std::vector<engine::PlatformEvent>& events) {
    std::vector<Kind> kinds;
    for (const engine::PlatformEvent& event : events) kinds.push_back(event.kind);
    return kinds;
}

// A browser page behind another tab, or behind the phone's home screen, is a hidden window: the
// game goes to the background, and a finger it held is let go, as on minimising.
TEST(EventTranslator, AHiddenWindowPausesOnceAndShowingItResumes) {
    for (Uint8 away : {Uint8(SDL_WINDOWEVENT_HIDDEN), Uint8(SDL_WINDOWEVENT_MINIMIZED)}) {
        engine::EventTranslator translator;
        translator.Sizes({390, 844}, {1170, 2532});
        std::vector<engine::PlatformEvent> out;
        translator.Translate(FingerDown(7), out);
        translator.Translate(WindowEvent(away), out);
        translator.Translate(WindowEvent(away), out);
        translator.Translate(WindowEvent(SDL_WINDOWEVENT_SHOWN), out);
        translator.Translate(WindowEvent(SDL_WINDOWEVENT_SHOWN), out);
        EXPECT_EQ(Kinds(out), (std::vector<Kind>{Kind::FingerDown, Kind::FingerCancel, Kind::Paused,
                                                 Kind::Resumed}))
            << int(away);
    }
}

}  // namespace
