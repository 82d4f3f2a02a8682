// Sources heard through a loopback device, and sources on a silent output keeping time alone.

#include "engine/audio/audio_output.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/tune.h"
#include "engine/scene/scene.h"

namespace {

// A steady tone, loud enough to measure.
engine::AudioClipRef Tone(float seconds, int rate = 22050, float hertz = 440.0f) {
    // The count is cut to a whole sample: 0.25 s at 22050 Hz gives 5512, not 5512.5.
    std::vector<float> samples(size_t(seconds * rate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(6.2831853f * hertz * float(i) / float(rate));
    return engine::AudioClip::FromFloats("tone", rate, samples);
}

// Root mean square as a measure of loudness. A sine of amplitude 0.5 has about 0.35, so the tests
// can take more than 0.1 as heard and less than 1e-4 as silence. An empty buffer counts as silent,
// which avoids dividing by zero.
double Rms(const std::vector<float>& samples) {
    double energy = 0.0;
    for (float sample : samples) energy += double(sample) * sample;
    return samples.empty() ? 0.0 : std::sqrt(energy / double(samples.size()));
}

class Loopback : public ::testing::Test {
protected:
    Loopback() { engine::AudioOutput::OpenLoopback(kRate); }
    ~Loopback() override {
        // Members are destroyed only after this body, so without the Clear the sources would
        // outlive the device they play on.
        scene.Clear();
        engine::AudioOutput::Close();
    }
    engine::AudioSource& Source() {
        return scene.Create("source").AddBehaviour<engine::AudioSource>();
    }
    // Sound advances only as it is rendered here, not by the clock, so the tests run without
    // waiting: Listen(1.0f) asks for 22050 samples' time at once.
    std::vector<float> Listen(float seconds) {
        return engine::AudioOutput::Current().Render(int(seconds * kRate));
    }

    static constexpr int kRate = 22050;
    engine::Scene scene;
};

TEST_F(Loopback, APlayingSourceIsHeardAtItsVolumeUntilItStops) {
    engine::AudioSource& source = Source();
    source.clip(Tone(2.0f));
    // Setting a clip does not start it.
    EXPECT_LT(Rms(Listen(0.1f)), 1e-4);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    const double full = Rms(Listen(0.2f));
    EXPECT_GT(full, 0.1);
    source.volume(0.25f);
    Listen(0.02f);  // the device glides to a new volume over the next block it mixes
    // Compared as a ratio to the full volume measured above, so the device's own gain cancels out.
    EXPECT_NEAR(Rms(Listen(0.2f)) / full, 0.25, 0.03);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    Listen(0.02f);  // the device may still be finishing the block that held the stop
    EXPECT_LT(Rms(Listen(0.1f)), 1e-4);
}

TEST_F(Loopback, AClipPlaysOnceOrLoops) {
    engine::AudioSource& once = Source();
    once.clip(Tone(0.25f));
    once.Play();
    Listen(0.4f);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_LT(Rms(Listen(0.1f)), 1e-4);

    // The source that ran out is started again, and one second covers four rounds of the 0.25 s
    // clip.
    once.loop(true);
    once.Play();
    Listen(1.0f);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_GT(Rms(Listen(0.2f)), 0.1);
}

TEST_F(Loopback, AClipPlayedBeforeItIsRenderedIsRenderedAndHeardAtOnce) {
    engine::Tune tune;
    tune.sampleRate = kRate;
    tune.instruments.resize(1);
    tune.instruments[0].name = "lead";
    tune.tracks.resize(1);
    tune.tracks[0].instrument = "lead";
    tune.tracks[0].pattern = "A4 . . .";
    const engine::AudioClipRef clip =
        engine::AudioClip::Pending("tune", std::make_unique<engine::TuneRendering>(tune));
    // Checked before Play, so that the same question afterwards shows Play did the rendering.
    ASSERT_FALSE(clip->rendered());
    engine::AudioSource& source = Source();
    source.clip(clip);
    source.Play();
    EXPECT_TRUE(clip->rendered());
    EXPECT_GT(Rms(Listen(0.5f)), 0.1);
}

TEST_F(Loopback, PausingHoldsEverySourceAndResumingLetsThemGoOn) {
    engine::AudioSource& source = Source();
    source.clip(Tone(0.5f));
    source.Play();
    Listen(0.2f);
    // 0.2 s of the 0.5 s are played, leaving 0.3 s. The long Listen below would use that up if
    // time ran on during the pause. After resuming, 0.2 s leaves 0.1 s, and the last 0.2 s runs
    // past the end.
    engine::AudioOutput::Current().Pause(true);
    Listen(0.02f);
    EXPECT_LT(Rms(Listen(1.0f)), 1e-4);
    EXPECT_TRUE(source.isPlaying());  // held, not ended
    // A sound started while paused waits too.
    engine::AudioSource& late = Source();
    late.clip(Tone(0.5f, kRate, 660.0f));
    late.Play();
    EXPECT_LT(Rms(Listen(0.2f)), 1e-4);
    engine::AudioOutput::Current().Pause(false);
    EXPECT_GT(Rms(Listen(0.2f)), 0.1);
    EXPECT_TRUE(source.isPlaying());  // the 0.3 s it had left, not more
    Listen(0.2f);
    EXPECT_FALSE(source.isPlaying());
}

TEST(SilentOutput, SourcesKeepTimeByTheirUpdates) {
    engine::AudioOutput::Close();
    // After Close there is still a current output to ask, but it makes no sound, and sources then
    // move on through Scene::Update.
    ASSERT_FALSE(engine::AudioOutput::Current().audible());
    engine::Scene scene;
    engine::AudioSource& source = scene.Create("source").AddBehaviour<engine::AudioSource>();
    source.clip(Tone(0.5f));
    source.pitch(2.0f);  // twice as fast: a quarter of a second
    source.Play();
    scene.Update(0.2f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.4f, 1e-4f);
    // At pitch 2 the first update moved 0.4 s into the clip; this one would reach 0.6 s, past its
    // end at 0.5 s.
    scene.Update(0.1f);
    EXPECT_FALSE(source.isPlaying());

    source.loop(true);
    source.Play();
    // Play began again from the start: 0.3 s at pitch 2 is 0.6 s, which wraps at 0.5 s to 0.1 s.
    scene.Update(0.3f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.1f, 1e-4f);
    source.clip(Tone(1.0f));  // a new clip stops it
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    source.clip(nullptr);
    source.Play();  // nothing to play
    EXPECT_FALSE(source.isPlaying());
}

TEST(SilentOutput, SettingsOutsideTheirRangeAreRefused) {
    engine::Scene scene;
    engine::AudioSource& source = scene.Create("source").AddBehaviour<engine::AudioSource>();
    EXPECT_THROW(source.volume(-0.1f), std::invalid_argument);
    // NAN needs its own case because any comparison with it is false, so a plain "below 0" test
    // would let it pass.
    EXPECT_THROW(source.volume(NAN), std::invalid_argument);
    EXPECT_THROW(source.pitch(0.0f), std::invalid_argument);
    EXPECT_THROW(source.pitch(INFINITY), std::invalid_argument);
    // A silent output has nothing to render from and says so with an error instead of returning
    // silence.
    EXPECT_THROW(engine::AudioOutput::Current().Render(10), std::logic_error);
    // The refused values left the default volume in place.
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
}

}  // namespace
