// The whole game heard through a loopback device: silence while loading, the theme from the
// menu on and round its loop, a fade that changes its level, the start button's click, and
// silence while paused.

#include <cmath>

#include <gtest/gtest.h>

#include "core/entry/game_runner.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/log/log.h"
#include "engine/ui/ui_draw.h"
#include "generated/contexts.h"

namespace {

constexpr int kRate = 22050;

double Rms(const std::vector<float>& samples, size_t from = 0) {
    double energy = 0.0;
    for (size_t i = from; i < samples.size(); ++i) energy += double(samples[i]) * samples[i];
    return samples.size() > from ? std::sqrt(energy / double(samples.size() - from)) : 0.0;
}

class GameSoundTest : public ::testing::Test {
protected:
    GameSoundTest() {
        _hook = engine::AddLogHook([this](engine::LogLevel, std::string_view line) {
            if (line.rfind("Quillbrook.OnGameStarted", 0) == 0) ++startEvents;
        });
        engine::AudioOutput::OpenLoopback(kRate);
        Core::RunOptions options;
        options.assets = SPOTTER_ASSETS_DIR;
        game = std::make_unique<Core::GameRunner>(options);
    }
    ~GameSoundTest() override {
        game.reset();
        engine::AudioOutput::Close();
        engine::RemoveLogHook(_hook);
    }

    // One frame, and the sound it lasts; frames of 1/60 s alternate 367 and 368 samples.
    std::vector<float> Frame(const std::vector<engine::PlatformEvent>& events = {}) {
        game->Frame(1.0 / 60.0, events);
        ++_frames;
        const int64_t due = _frames * kRate / 60;
        const int count = int(due - _rendered);
        _rendered = due;
        return engine::AudioOutput::Current().Render(count);
    }
    // Frames for `seconds`, and what was heard, in mono.
    std::vector<float> Listen(double seconds) {
        std::vector<float> heard;
        for (int i = 0; i < int(std::lround(seconds * 60.0)); ++i) {
            const std::vector<float> stereo = Frame();
            for (size_t s = 0; s + 1 < stereo.size(); s += 2)
                heard.push_back(0.5f * (stereo[s] + stereo[s + 1]));
        }
        return heard;
    }

    AudioEntity& MainTrack() {
        return *static_cast<AudioEntity*>(
            game->contexts().audio().GetGroup(AudioMatcher::MainTrackMusic()).GetSingleEntity());
    }
    void Fade(float seconds, float volume) {
        MainTrack().ReplaceRequestFadeVolume(seconds, volume);
    }
    engine::PlatformEvent Finger(engine::PlatformEvent::Kind kind, glm::vec2 at) {
        engine::PlatformEvent event;
        event.kind = kind;
        event.position = at;
        return event;
    }
    engine::PlatformEvent Event(engine::PlatformEvent::Kind kind) { return Finger(kind, {}); }

    std::unique_ptr<Core::GameRunner> game;
    int startEvents = 0;

private:
    int _hook = 0;
    int64_t _frames = 0;
    int64_t _rendered = 0;
};

TEST_F(GameSoundTest, TheThemeLoopsFromTheMenuFadesClicksAndHoldsWhilePaused) {
    // Loading is silent.
    std::vector<float> loading;
    for (int i = 0; i < 1200 && game->screen() != "menu"; ++i) {
        const std::vector<float> heard = Listen(1.0 / 60.0);
        loading.insert(loading.end(), heard.begin(), heard.end());
    }
    ASSERT_EQ(game->screen(), "menu");
    EXPECT_LT(Rms(loading), 1e-4);

    // The theme from the menu on.
    const double atMenu = Rms(Listen(2.0));
    EXPECT_GT(atMenu, 0.02);
    engine::AudioSource& main = *MainTrack().musicChannel().value;
    ASSERT_TRUE(main.clip());
    EXPECT_EQ(main.clip()->name(), "audio/main_theme.json");
    EXPECT_TRUE(main.loop());

    // Round the loop: still heard past the theme's end, and back near its start.
    const float length = main.clip()->length();
    Listen(length - 2.0 - 1.0);
    const float beforeEnd = main.time();
    const double acrossTheSeam = Rms(Listen(2.0));
    EXPECT_GT(acrossTheSeam, 0.02);
    EXPECT_TRUE(main.isPlaying());
    EXPECT_LT(main.time(), beforeEnd);

    // A fade to a fifth brings the level down to about a fifth.
    const double full = Rms(Listen(3.0));
    Fade(0.5f, 0.2f);
    Listen(1.0);
    EXPECT_FLOAT_EQ(MainTrack().volume().value, 0.2f);
    const double faded = Rms(Listen(3.0));
    EXPECT_GT(faded / full, 0.1) << full << " " << faded;
    EXPECT_LT(faded / full, 0.35) << full << " " << faded;

    // With the music silent, the start button is heard to click, briefly.
    Fade(0.0f, 0.0f);
    Listen(0.2);
    EXPECT_LT(Rms(Listen(0.3)), 1e-4);
    const auto start = engine::ui::FindVisible(game->scene(), "Start");
    ASSERT_TRUE(start.has_value());
    const glm::vec2 centre = (start->rect.min + start->rect.max) * 0.5f;
    Frame({Finger(engine::PlatformEvent::Kind::FingerDown, centre)});
    Frame({Finger(engine::PlatformEvent::Kind::FingerUp, centre)});
    const std::vector<float> click = Listen(0.25);
    EXPECT_GT(Rms(click), 0.005);
    EXPECT_LT(Rms(Listen(0.3)), 1e-4);
    EXPECT_EQ(game->screen(), "game");
    EXPECT_EQ(startEvents, 1);  // entering the game sends one level start event

    // The music comes back, holds while the game is paused and goes on when it resumes.
    Fade(0.0f, 1.0f);
    Listen(0.2);
    EXPECT_GT(Rms(Listen(1.0)), 0.02);
    const float heldAt = main.time();
    Frame({Event(engine::PlatformEvent::Kind::FocusLost),
           Event(engine::PlatformEvent::Kind::Paused)});
    Listen(0.05);
    EXPECT_LT(Rms(Listen(1.0)), 1e-4);
    EXPECT_NEAR(main.time(), heldAt, 0.1f);
    Frame({Event(engine::PlatformEvent::Kind::Resumed),
           Event(engine::PlatformEvent::Kind::FocusGained)});
    EXPECT_GT(Rms(Listen(1.0)), 0.02);
}

}  // namespace
