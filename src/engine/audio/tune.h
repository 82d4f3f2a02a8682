#pragma once
// An authored tune: instruments, each a waveform with an envelope, and tracks of notes on a
// beat grid. The synthesiser renders a tune into a clip when it is loaded.
//
// A track's pattern is a row of tokens, one per step, separated by spaces:
//   C4  F#3  Bb2      a note (A4 is 440 Hz)
//   C4+E4+G4          a chord
//   x                 a hit at the instrument's own frequency (drums)
//   -                 a rest
//   .                 holds the note before for one more step
//   |                 a bar line, for the reader; it takes no step
//
// A looping tune is exactly `beats` long and wraps the tails of its last notes round to its
// start, so it loops without a seam; a tune that does not loop ends when its last note has
// died away. Either way the loudest sample is scaled to `peak`, which is at most 1: no clipping.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/audio/audio_clip.h"

namespace engine {

class Assets;

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

struct Instrument final : Describable {
    std::string name;
    Waveform wave = Waveform::Sine;
    // The envelope: seconds to rise to full, seconds to fall to the sustain level (0..1), and
    // seconds to die away once the note ends.
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.1f;
    float gain = 1.0f;
    // A second voice this many cents above the first, for width; 0 for none.
    float detune = 0.0f;
    // One-pole filters, in Hz; 0 for none.
    float lowpass = 0.0f;
    float highpass = 0.0f;
    // The pitch starts `sweep` times higher and falls to the note's over `sweepTime` seconds
    // (a drum's thump).
    float sweep = 1.0f;
    float sweepTime = 0.0f;
    // Hz of a hit ("x").
    float frequency = 100.0f;

    void Describe(Fields& fields) override;
};

struct Track final : Describable {
    std::string instrument;
    std::string pattern;
    float step = 1.0f;   // beats per token
    float start = 0.0f;  // beat of the first token
    int repeat = 1;      // times the pattern plays; 0 fills the tune to its end
    float gain = 1.0f;

    void Describe(Fields& fields) override;
};

struct Tune final : Describable {
    int sampleRate = 44100;
    float tempo = 120.0f;  // beats per minute
    float beats = 0.0f;    // the length; required for a tune that loops or fills
    bool loop = false;
    float peak = 0.5f;
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;

    void Describe(Fields& fields) override;
};

// One note to sound: when and how long, in beats, at what pitch.
struct NoteEvent {
    double start = 0.0;
    double length = 0.0;
    float frequency = 0.0f;
};

// The notes of a track, repeats unrolled. Throws std::invalid_argument naming the token that is
// not a note, a chord, a hit, a rest, a hold or a bar line.
std::vector<NoteEvent> TrackNotes(const Track& track, const Instrument& instrument,
                                  double tuneBeats);

// Hz of a note name such as "C4", "F#3" or "Bb2"; throws std::invalid_argument otherwise.
float NoteFrequency(std::string_view name);

// Renders the tune, samples in -1..1 at its rate. Throws std::invalid_argument for a tune that
// can't be rendered (an unknown instrument, a bad token, no length where one is needed).
std::vector<float> RenderTune(const Tune& tune);

// A tune rendered a slice at a time, into the same samples, to the bit, as rendering it whole:
// the notes are added into the buffer in the same order with the same arithmetic, and a note
// cut by the end of a slice carries its oscillators, filters and noise on into the next. Then
// the loudest sample is found, the whole scaled to the peak and converted to 16 bits, each a
// slice at a time too. No sample is final before the last note is in, since the loudest
// sample of the whole sets the scale of every one.
class TuneRendering {
public:
    // Reads the tune's notes and sizes its buffer; throws std::invalid_argument where
    // RenderTune would. Renders nothing yet.
    explicit TuneRendering(const Tune& tune);
    ~TuneRendering();
    TuneRendering(const TuneRendering&) = delete;
    TuneRendering& operator=(const TuneRendering&) = delete;

    int sampleRate() const { return _rate; }
    // The samples the tune has, known before any is rendered.
    size_t size() const { return _size; }
    bool done() const { return _stage == Stage::Done; }

    // Does at most `work` samples' worth of what is left (a sample of one note, or a sample
    // scanned, scaled or converted) and returns whether the rendering is complete.
    bool Render(int64_t work);
    // The 16-bit samples of a complete rendering, as AudioClip::FromFloats converts them.
    std::vector<int16_t> TakeSamples();

private:
    friend std::vector<float> RenderTune(const Tune& tune);
    enum class Stage { Notes, Loudest, Scale, Convert, Done };
    struct Part;
    struct Voice;

    // Renders up to `until` (Convert: the scaled floats; Done: the 16-bit samples too).
    bool RenderUntil(int64_t work, Stage until);

    int _rate = 0;
    double _secondsPerBeat = 0.0;
    bool _loop = false;
    float _peak = 0.0f;
    std::vector<Part> _parts;
    size_t _size = 0;
    std::vector<float> _out;  // while the rendering runs
    std::vector<int16_t> _samples;
    Stage _stage = Stage::Notes;
    size_t _part = 0, _note = 0;    // the next note to start
    uint32_t _seed = 0;             // of the last note started
    std::unique_ptr<Voice> _voice;  // the note being added, when one is cut short
    size_t _at = 0;                 // the next sample to scan, scale or convert
    float _loudest = 0.0f;
};

// Reads the tune at `path` into a clip named by the path, whose samples are rendered later: a
// slice at a time by AudioClip::RenderPending, in the order tunes are loaded, or whole when
// they are first read. A bad file throws AssetError naming the file and the field, at once.
AudioClipRef LoadTune(Assets& assets, std::string_view path);

}  // namespace engine
