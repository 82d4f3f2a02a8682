// Tunes: notes on the beat grid, rendering without clipping, seamless loops, and the game's own
// tunes as authored.

#include "engine/audio/tune.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/assets.h"

namespace {

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::fabs(sample));
    return peak;
}

// The largest step between neighbouring samples, a measure of how abruptly the wave moves.
float LargestStep(const std::vector<float>& samples, size_t from, size_t to) {
    float largest = 0.0f;
    for (size_t i = from + 1; i < to; ++i)
        largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    return largest;
}

engine::Instrument Organ() {
    engine::Instrument organ;
    organ.name = "organ";
    organ.wave = engine::Waveform::Triangle;
    organ.release = 0.3f;
    return organ;
}

TEST(Tune, NoteNamesGiveEqualTemperedPitches) {
    EXPECT_FLOAT_EQ(engine::NoteFrequency("A4"), 440.0f);
    EXPECT_NEAR(engine::NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(engine::NoteFrequency("F#3"), 185.00f, 0.01f);
    EXPECT_FLOAT_EQ(engine::NoteFrequency("Bb2"), engine::NoteFrequency("A#2"));
    for (const char* bad : {"", "H4", "C", "C#", "c4", "C44", "Cx4"})
        EXPECT_THROW(engine::NoteFrequency(bad), std::invalid_argument) << bad;
}

TEST(Tune, PatternsPlaceNotesChordsHoldsAndRests) {
    engine::Track track;
    track.instrument = "organ";
    track.step = 0.5f;
    track.start = 2.0f;
    track.repeat = 2;
    track.pattern = "C4 . | - C4+E4 x";
    engine::Instrument organ = Organ();
    organ.frequency = 55.0f;
    const auto notes = engine::TrackNotes(track, organ, 0.0);
    // Each repeat: C4 held two steps, a rest, a two-note chord, a hit; five steps of 0.5 beats.
    ASSERT_EQ(notes.size(), 8u);
    EXPECT_DOUBLE_EQ(notes[0].start, 2.0);
    EXPECT_DOUBLE_EQ(notes[0].length, 1.0);
    EXPECT_DOUBLE_EQ(notes[1].start, 3.5);
    EXPECT_DOUBLE_EQ(notes[2].start, 3.5);
    EXPECT_NEAR(notes[2].frequency, 329.63f, 0.01f);
    EXPECT_FLOAT_EQ(notes[3].frequency, 55.0f);
    EXPECT_DOUBLE_EQ(notes[4].start, 4.5);

    track.repeat = 0;  // fills to the tune's end, and no further
    const auto filled = engine::TrackNotes(track, organ, 6.0);
    ASSERT_FALSE(filled.empty());
    for (const auto& note : filled) EXPECT_LT(note.start, 6.0);
    EXPECT_THROW(engine::TrackNotes(track, organ, 0.0), std::invalid_argument);

    track.pattern = "C4 Q7";
    EXPECT_THROW(engine::TrackNotes(track, organ, 6.0), std::invalid_argument);
}

TEST(Tune, RenderingScalesToThePeakWithoutClipping) {
    engine::Tune tune;
    tune.sampleRate = 8000;
    tune.peak = 0.8f;
    engine::Instrument loud = Organ();
    loud.gain = 10.0f;
    loud.wave = engine::Waveform::Square;
    tune.instruments = {loud};
    engine::Track chords;
    chords.instrument = "organ";
    chords.pattern = "C4+E4+G4+C5 . F4+A4+C5+F5";
    tune.tracks = {chords};
    const auto samples = engine::RenderTune(tune);
    // Three beats at 120 beats a minute, then the release.
    EXPECT_NEAR(samples.size() / 8000.0, 1.5 + 0.3, 0.01);
    EXPECT_NEAR(Peak(samples), 0.8f, 1e-4f);

    tune.tracks[0].instrument = "piano";
    EXPECT_THROW(engine::RenderTune(tune), std::invalid_argument);
}

TEST(Tune, LoopingTunesWrapTheirTailsToTheStart) {
    engine::Tune tune;
    tune.sampleRate = 8000;
    tune.loop = true;
    tune.beats = 4.0f;
    engine::Instrument pad = Organ();
    pad.release = 0.8f;
    tune.instruments = {pad};
    engine::Track track;
    track.instrument = "organ";
    track.pattern = "- - - A3";  // the last note rings on past the end
    tune.tracks = {track};
    const auto samples = engine::RenderTune(tune);
    ASSERT_EQ(samples.size(), 16000u);  // exactly four beats
    // The ringing note carries on at the start, as smoothly as it moves anywhere else.
    EXPECT_GT(Peak(std::vector<float>(samples.begin(), samples.begin() + 800)), 0.05f);
    const float seam = std::fabs(samples.front() - samples.back());
    EXPECT_LE(seam, LargestStep(samples, 12000, 16000) * 1.01f);

    tune.beats = 0.0f;
    EXPECT_THROW(engine::RenderTune(tune), std::invalid_argument);
}

// A tune that takes every path of the synthesiser: each waveform, a detuned voice, both
// filters, a drum's sweep, chords and holds, and a loop whose last notes wrap to its start.
engine::Tune EveryPath(bool loop) {
    engine::Tune tune;
    tune.sampleRate = 11025;
    tune.tempo = 150.0f;
    tune.loop = loop;
    tune.beats = 8.0f;
    tune.peak = 0.7f;
    auto instrument = [&](const char* name, engine::Waveform wave) -> engine::Instrument& {
        engine::Instrument made;
        made.name = name;
        made.wave = wave;
        tune.instruments.push_back(made);
        return tune.instruments.back();
    };
    instrument("pad", engine::Waveform::Sine).detune = 7.0f;
    tune.instruments.back().release = 0.6f;
    instrument("lead", engine::Waveform::Square).lowpass = 2500.0f;
    instrument("bass", engine::Waveform::Saw).highpass = 40.0f;
    tune.instruments.back().detune = -5.0f;
    engine::Instrument& kick = instrument("kick", engine::Waveform::Triangle);
    kick.sweep = 4.0f;
    kick.sweepTime = 0.05f;
    kick.frequency = 60.0f;
    instrument("hat", engine::Waveform::Noise).highpass = 5000.0f;
    tune.instruments.back().release = 0.02f;
    auto track = [&](const char* played, const char* pattern, float step, int repeat) {
        engine::Track made;
        made.instrument = played;
        made.pattern = pattern;
        made.step = step;
        made.repeat = repeat;
        tune.tracks.push_back(made);
    };
    track("pad", "C4+E4+G4 . . . A3+C4+E4 . . .", 1.0f, 1);
    track("lead", "E5 G5 - C6 | B5 . A5 G5", 0.5f, 0);
    track("bass", "C2 C2 A1 A1", 2.0f, 1);
    track("kick", "x - x -", 1.0f, 0);
    track("hat", "- x", 0.25f, 0);
    return tune;
}

uint64_t Fingerprint(const std::vector<float>& samples) {
    uint64_t hash = 14695981039346656037ull;
    for (float sample : samples) {
        uint32_t bits = 0;
        std::memcpy(&bits, &sample, sizeof bits);
        for (int i = 0; i < 4; ++i) hash = (hash ^ ((bits >> (8 * i)) & 0xffu)) * 1099511628211ull;
    }
    return hash;
}

TEST(Tune, RendersTheSameSamplesAsAlways) {
    // Fingerprints of the samples as the whole-tune renderer has always made them: any change
    // to the synthesiser's arithmetic or its order changes what the game sounds like.
    const struct {
        bool loop;
        size_t size;
        uint64_t fingerprint;
    } kCases[] = {{false, 41895, 0xbc84c85a2320d0fbull}, {true, 35280, 0xe5e9a635e43efb4cull}};
    for (const auto& expected : kCases) {
        const auto samples = engine::RenderTune(EveryPath(expected.loop));
        EXPECT_EQ(samples.size(), expected.size) << "loop " << expected.loop;
        EXPECT_EQ(Fingerprint(samples), expected.fingerprint) << "loop " << expected.loop;
    }
}

TEST(TuneRendering, SlicesMakeTheSameSamplesAsTheWholeToTheBit) {
    // Notes here last thousands of samples, so every slice but the whole ends inside one, most
    // inside several at once; 1 stops after every sample, 2048 is what a frame renders at a go.
    const int64_t kSlices[] = {1, 97, 1000, 2048, 35280, std::numeric_limits<int64_t>::max()};
    for (bool loop : {false, true}) {
        const engine::Tune tune = EveryPath(loop);
        const std::vector<int16_t> whole =
            engine::AudioClip::FromFloats("whole", tune.sampleRate, engine::RenderTune(tune))
                ->samples();
        for (int64_t slice : kSlices) {
            engine::TuneRendering rendering(tune);
            ASSERT_EQ(rendering.size(), whole.size());
            int64_t slices = 1;
            while (!rendering.Render(slice)) ++slices;
            EXPECT_EQ(rendering.TakeSamples(), whole) << "loop " << loop << ", slice " << slice;
            if (slice < 35280) {
                EXPECT_GT(slices, 4) << "slice " << slice;
            }
        }
    }
}

TEST(TuneRendering, APendingClipKnowsItsLengthAndIsRenderedWhenFirstRead) {
    while (engine::AudioClip::RenderPending(1.0)) {
    }
    const engine::Tune tune = EveryPath(true);
    const std::vector<float> whole = engine::RenderTune(tune);
    const engine::AudioClipRef first =
        engine::AudioClip::Pending("first", std::make_unique<engine::TuneRendering>(tune));
    const engine::AudioClipRef second =
        engine::AudioClip::Pending("second", std::make_unique<engine::TuneRendering>(tune));
    EXPECT_FALSE(first->rendered());
    EXPECT_EQ(first->size(), whole.size());
    EXPECT_FLOAT_EQ(first->length(), 3.2f);  // eight beats at 150 a minute

    // The frames render the first made first, a slice at a time.
    EXPECT_TRUE(engine::AudioClip::RenderPending(0.0));
    EXPECT_FALSE(first->rendered());
    while (!first->rendered()) ASSERT_TRUE(engine::AudioClip::RenderPending(0.0));
    EXPECT_FALSE(second->rendered());
    // Read before its turn, a clip is rendered whole there and then, to the same samples.
    EXPECT_EQ(second->samples(), engine::AudioClip::FromFloats("", 11025, whole)->samples());
    EXPECT_EQ(first->samples(), second->samples());
    EXPECT_FALSE(engine::AudioClip::RenderPending(0.0));

    // A clip that nobody holds any more is let go unrendered.
    engine::AudioClip::Pending("dropped", std::make_unique<engine::TuneRendering>(tune));
    EXPECT_FALSE(engine::AudioClip::RenderPending(0.0));
}

class GameTunes : public ::testing::Test {
protected:
    engine::Assets assets{std::string(SPOTTER_SOURCE_DIR) + "/assets"};
};

TEST_F(GameTunes, TheThemeIsLongLoopsWithoutASeamAndNeverClips) {
    const engine::AudioClipRef theme = engine::LoadTune(assets, "audio/main_theme.json");
    EXPECT_GE(theme->length(), 30.0f);
    std::vector<float> samples;
    for (int16_t sample : theme->samples()) samples.push_back(sample / 32767.0f);
    EXPECT_LT(Peak(samples), 0.999f);
    const float seam = std::fabs(samples.front() - samples.back());
    EXPECT_LE(seam, LargestStep(samples, 0, samples.size()));
    // Sound throughout: no second of the theme is near silence.
    const size_t second = size_t(theme->sampleRate());
    for (size_t at = 0; at + second <= samples.size(); at += second) {
        double energy = 0.0;
        for (size_t i = at; i < at + second; ++i) energy += samples[i] * samples[i];
        EXPECT_GT(std::sqrt(energy / second), 0.02) << "second " << at / second;
    }
}

TEST_F(GameTunes, ClickAndJinglesAreShortAndNeverClip) {
    for (const char* path : {"audio/button_click.json", "audio/win.json", "audio/fail.json"}) {
        const engine::AudioClipRef clip = engine::LoadTune(assets, path);
        const float longest = std::string(path).find("click") != std::string::npos ? 0.2f : 4.0f;
        EXPECT_GT(clip->length(), 0.01f) << path;
        EXPECT_LT(clip->length(), longest) << path;
        int16_t peak = 0;
        for (int16_t sample : clip->samples())
            peak = std::max<int16_t>(peak, int16_t(std::abs(sample)));
        EXPECT_LT(peak, 32700) << path;
        EXPECT_GT(peak, 3000) << path;
    }
}

TEST(TuneFile, ABadTuneNamesTheFileAndTheField) {
    const auto folder = std::filesystem::temp_directory_path() / "spotter_tune_test";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "bad.json") << R"({"type": "Tune", "instruments": [{"name": "lead"}],
               "tracks": [{"instrument": "lead", "pattern": "C4 Z9"}]})";
    engine::Assets assets(folder);
    try {
        engine::LoadTune(assets, "bad.json");
        FAIL() << "a bad token loaded";
    } catch (const engine::AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find("tracks[0].pattern"), std::string::npos) << message;
        EXPECT_NE(message.find("Z9"), std::string::npos) << message;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
