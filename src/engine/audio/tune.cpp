/*
 * Declares the fields of an authored tune with their limits, and turns a track's pattern text into
 * timed notes. LoadTune fills a Tune from its asset and hands a TuneRendering of it to a pending
 * clip. TrackNotes splits a pattern at whitespace and walks it with a clock counted in beats,
 * taking pitches from NoteFrequency. Both report bad text as std::invalid_argument, which LoadTune
 * turns into an AssetError that names the file.
 */
#include "engine/audio/tune.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "engine/assets/asset_error.h"
#include "engine/assets/assets.h"

namespace engine {

void Instrument::Describe(Fields& fields) {
    fields.Text("name", name);
    fields.Enum("wave", wave,
                {{"Sine", int(Waveform::Sine)},
                 {"Triangle", int(Waveform::Triangle)},
                 {"Square", int(Waveform::Square)},
                 {"Saw", int(Waveform::Saw)},
                 {"Noise", int(Waveform::Noise)}});
    fields.Number("attack", attack).Min(0).Max(10);
    fields.Number("decay", decay).Min(0).Max(10);
    fields.Number("sustain", sustain).Min(0).Max(1);
    fields.Number("release", release).Min(0).Max(10);
    fields.Number("gain", gain).Min(0).Max(10);
    fields.Number("detune", detune).Min(-1200).Max(1200);
    fields.Number("lowpass", lowpass).Min(0).Max(96000);
    fields.Number("highpass", highpass).Min(0).Max(96000);
    fields.Number("sweep", sweep).Min(0.01).Max(100);
    fields.Number("sweepTime", sweepTime).Min(0).Max(10);
    fields.Number("frequency", frequency).Min(1).Max(20000);
}

void Track::Describe(Fields& fields) {
    fields.Text("instrument", instrument);
    fields.Text("pattern", pattern);
    // The floor above zero matters to TrackNotes: with a step of 0, a filling track would never
    // reach the tune's end.
    fields.Number("step", step).Min(0.001).Max(64);
    fields.Number("start", start).Min(0).Max(100000);
    fields.Number("repeat", repeat).Min(0).Max(10000);
    fields.Number("gain", gain).Min(0).Max(10);
}

void Tune::Describe(Fields& fields) {
    fields.Number("sampleRate", sampleRate).Min(8000).Max(96000);
    fields.Number("tempo", tempo).Min(1).Max(1000);
    fields.Number("beats", beats).Min(0).Max(100000);
    fields.Bool("loop", loop);
    fields.Number("peak", peak).Min(0).Max(1);
    fields.Objects("instruments", instruments);
    fields.Objects("tracks", tracks);
}

float NoteFrequency(std::string_view name) {
    // Semitones above the C of the same octave; A and B come out highest because octave numbers
    // change at C.
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    auto bad = [&] {
        return std::invalid_argument("\"" + std::string(name) + "\" is not a note, such as C4");
    };
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw bad();
    int semitone = kSemitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    // Exactly one digit must remain, so octaves run from 0 to 9; "C#" fails the first test before
    // name[at] is read.
    if (at >= name.size() || name.size() - at > 1 || name[at] < '0' || name[at] > '9') throw bad();
    const int octave = name[at] - '0';
    // Bb2 gives (2 + 1) * 12 + 10 = 46, which is 23 semitones below A4's 69, or about 116.5 Hz.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

std::vector<NoteEvent> TrackNotes(const Track& track, const Instrument& instrument,
                                  double tuneBeats) {
    std::vector<std::string> tokens;
    std::istringstream words(track.pattern);
    for (std::string word; words >> word;)
        if (word != "|") tokens.push_back(word);

    std::vector<NoteEvent> notes;
    // Indices rather than pointers, since notes may reallocate as it grows.
    std::vector<size_t> sounding;  // the notes that a hold lengthens
    double at = track.start;
    const double step = track.step;
    auto playToken = [&](const std::string& token) {
        if (token == "-") {
            sounding.clear();
        } else if (token == ".") {
            // With a step of 0.5, "A4 . ." is one note of length 1.5. The list outlives a pass of
            // the pattern, so a leading hold lengthens the previous pass's last note.
            for (size_t index : sounding) notes[index].length += step;
        } else {
            sounding.clear();
            size_t from = 0;
            // The <= also reads the empty part after a trailing '+', so "C4+" is rejected.
            while (from <= token.size()) {
                size_t plus = token.find('+', from);
                if (plus == std::string::npos) plus = token.size();
                const std::string part = token.substr(from, plus - from);
                const float frequency = part == "x" ? instrument.frequency : NoteFrequency(part);
                sounding.push_back(notes.size());
                notes.push_back({at, step, frequency});
                from = plus + 1;
            }
        }
        at += step;
    };

    if (track.repeat == 0) {
        if (tuneBeats <= 0.0)
            throw std::invalid_argument("a track that fills the tune needs the tune's beats");
        // Without tokens the clock would never advance and the loop below would not end.
        if (tokens.empty()) return notes;
        while (at < tuneBeats)
            for (const std::string& token : tokens) {
                // Tested per token too, so the last pass can stop partway: three one-beat tokens
                // in 4 beats play the first one twice.
                if (at >= tuneBeats) break;
                playToken(token);
            }
    } else {
        for (int i = 0; i < track.repeat; ++i)
            for (const std::string& token : tokens) playToken(token);
    }
    return notes;
}

AudioClipRef LoadTune(Assets& assets, std::string_view path) {
    Tune tune;
    assets.ReadObject(path, tune);
    try {
        return AudioClip::Pending(std::string(path), std::make_unique<TuneRendering>(tune));
    } catch (const std::invalid_argument& error) {
        throw AssetError(assets.FileName(path) + ": " + error.what());
    }
}

}  // namespace engine
