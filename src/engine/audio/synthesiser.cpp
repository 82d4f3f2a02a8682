// Renders tunes: each note is a voice of one or two oscillators through an envelope and two
// one-pole filters, added into the tune's buffer; then the whole is scaled to its peak.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/audio/tune.h"

namespace engine {

namespace {

constexpr double kTau = 6.283185307179586;

// A small correction at each jump of a square or saw wave, so that its edges don't alias into
// a whistle. `t` is the phase in 0..1, `dt` the phase step per sample.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// The fractional part of a phase that has moved on by less than a whole turn: what fmod gives,
// exactly (x - 1 is exact for x in [1, 2)), without its cost on every sample.
double Wrapped(double phase) {
    if (phase >= 0.0 && phase < 1.0) return phase;
    if (phase >= 1.0 && phase < 2.0) return phase - 1.0;
    return std::fmod(phase, 1.0);
}

// A repeatable noise source: the same note always hisses the same.
struct Noise {
    uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

double Oscillate(Waveform wave, double phase, double dt, Noise& noise) {
    switch (wave) {
        case Waveform::Sine:
            return std::sin(kTau * phase);
        case Waveform::Triangle:
            return 4.0 * std::fabs(phase - 0.5) - 1.0;
        case Waveform::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Waveform::Square: {
            const double square = phase < 0.5 ? 1.0 : -1.0;
            return square + PolyBlep(phase, dt) - PolyBlep(Wrapped(phase + 0.5), dt);
        }
        case Waveform::Noise:
            return noise.Next();
    }
    return 0.0;
}

// The envelope's level `t` seconds into a note whose gate lasts `gate` seconds. The attack and
// release never drop below a millisecond or two, so no note starts or stops with a click.
double Envelope(const Instrument& instrument, double t, double gate) {
    const double attack = std::max(double(instrument.attack), 0.001);
    const double release = std::max(double(instrument.release), 0.005);
    auto held = [&](double at) {
        if (at < attack) return at / attack;
        const double intoDecay = at - attack;
        if (intoDecay < instrument.decay)
            return 1.0 - (1.0 - instrument.sustain) * intoDecay / instrument.decay;
        return double(instrument.sustain);
    };
    if (t < gate) return held(t);
    return std::max(0.0, held(gate) * (1.0 - (t - gate) / release));
}

double FilterCoefficient(float hertz, int sampleRate) {
    return 1.0 - std::exp(-kTau * double(hertz) / double(sampleRate));
}

}  // namespace

// One note being added into the buffer, with what it carries from sample to sample. A looping
// tune wraps what runs past its end round to its start.
struct TuneRendering::Voice {
    const Instrument& instrument;
    const float noteFrequency;
    const double gate;
    const int64_t first;
    const int64_t count;
    const double detune;
    const double lowpass;
    const double highpass;
    const double gain;
    const bool wrap;
    // What the loop carries from one sample to the next, and the next sample of the note.
    struct Carried {
        Noise noise;
        double phase = 0.0, detunedPhase = 0.0, low = 0.0, lowOfHigh = 0.0;
        int64_t i = 0;
    } carried;

    Voice(const Instrument& played, const NoteEvent& note, double secondsPerBeat, int sampleRate,
          double noteGain, bool wraps, uint32_t seed)
        : instrument(played),
          noteFrequency(note.frequency),
          gate(note.length * secondsPerBeat),
          first(std::llround(note.start * secondsPerBeat * sampleRate)),
          count(int64_t(
              std::ceil((gate + std::max(double(instrument.release), 0.005)) * sampleRate))),
          detune(std::pow(2.0, double(instrument.detune) / 1200.0)),
          lowpass(instrument.lowpass > 0.0f ? FilterCoefficient(instrument.lowpass, sampleRate)
                                            : 1.0),
          highpass(instrument.highpass > 0.0f ? FilterCoefficient(instrument.highpass, sampleRate)
                                              : 0.0),
          gain(noteGain),
          wrap(wraps),
          carried{Noise{seed * 2654435761u + 1u}} {}

    // Adds the note's next samples, taking one from `work` for each; returns whether the note
    // is all in. What the loop carries is held in locals and put back when it stops.
    bool Run(int64_t& work, int sampleRate, std::vector<float>& out) {
        const int64_t size = int64_t(out.size());
        Noise noise = carried.noise;
        double phase = carried.phase, detunedPhase = carried.detunedPhase, low = carried.low,
               lowOfHigh = carried.lowOfHigh;
        int64_t i = carried.i;
        const int64_t stop = work >= count - i ? count : i + std::max<int64_t>(work, 0);
        bool ended = false;
        for (; i < stop; ++i) {
            const double t = double(i) / sampleRate;
            double frequency = noteFrequency;
            if (instrument.sweepTime > 0.0f && t < instrument.sweepTime)
                frequency *= std::pow(double(instrument.sweep), 1.0 - t / instrument.sweepTime);
            const double dt = frequency / sampleRate;
            double sample = Oscillate(instrument.wave, phase, dt, noise);
            phase = Wrapped(phase + dt);
            if (instrument.detune != 0.0f) {
                sample =
                    0.5 * (sample + Oscillate(instrument.wave, detunedPhase, dt * detune, noise));
                detunedPhase = Wrapped(detunedPhase + dt * detune);
            }
            low += lowpass * (sample - low);
            sample = low;
            if (highpass > 0.0) {
                lowOfHigh += highpass * (sample - lowOfHigh);
                sample -= lowOfHigh;
            }
            int64_t index = first + i;
            if (index >= size) {
                if (!wrap) {
                    ended = true;
                    break;
                }
                index %= size;
            }
            out[size_t(index)] += float(sample * Envelope(instrument, t, gate) * gain);
        }
        work -= i - carried.i;
        carried = {noise, phase, detunedPhase, low, lowOfHigh, i};
        return ended || i >= count;
    }
};

namespace {

const Instrument& FindInstrument(const Tune& tune, const std::string& name, size_t track) {
    for (const Instrument& instrument : tune.instruments)
        if (instrument.name == name) return instrument;
    throw std::invalid_argument("tracks[" + std::to_string(track) + "].instrument: \"" + name +
                                "\" is not one of the tune's instruments");
}

}  // namespace

// A track's notes and what plays them. The instrument is a copy, so a rendering outlives the
// tune it was read from.
struct TuneRendering::Part {
    Instrument instrument;
    std::vector<NoteEvent> notes;
    float gain;
};

TuneRendering::TuneRendering(const Tune& tune)
    : _rate(tune.sampleRate),
      _secondsPerBeat(60.0 / tune.tempo),
      _loop(tune.loop),
      _peak(tune.peak) {
    if (tune.loop && tune.beats <= 0.0f)
        throw std::invalid_argument("beats: a tune that loops needs its length");
    const double secondsPerBeat = _secondsPerBeat;
    double end = tune.beats * secondsPerBeat;  // seconds
    for (size_t i = 0; i < tune.tracks.size(); ++i) {
        const Track& track = tune.tracks[i];
        const Instrument& instrument = FindInstrument(tune, track.instrument, i);
        Part part{instrument, {}, track.gain};
        try {
            part.notes = TrackNotes(track, instrument, tune.beats);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument("tracks[" + std::to_string(i) +
                                        "].pattern: " + error.what());
        }
        for (const NoteEvent& note : part.notes)
            end = std::max(end, (note.start + note.length) * secondsPerBeat +
                                    std::max(double(instrument.release), 0.005));
        _parts.push_back(std::move(part));
    }
    const double length = tune.loop ? tune.beats * secondsPerBeat : end;
    // The buffer is made when the rendering starts, so that tunes waiting their turn hold none.
    _size = size_t(std::llround(length * _rate));
    if (_size == 0) _stage = Stage::Done;
}

TuneRendering::~TuneRendering() = default;

bool TuneRendering::Render(int64_t work) {
    return RenderUntil(work, Stage::Done);
}

bool TuneRendering::RenderUntil(int64_t work, Stage until) {
    // The samples that a pass over the buffer may take from `work`, from `_at` on.
    auto span = [&] { return size_t(std::min<int64_t>(work, int64_t(_size - _at))); };
    if (_stage == Stage::Notes && _out.empty() && work > 0) _out.assign(_size, 0.0f);
    while (_stage < until && work > 0) {
        switch (_stage) {
            case Stage::Notes: {
                if (_part == _parts.size()) {
                    _stage = Stage::Loudest;
                    break;
                }
                const Part& part = _parts[_part];
                if (_note == part.notes.size()) {
                    ++_part;
                    _note = 0;
                    break;
                }
                if (!_voice)
                    _voice = std::make_unique<Voice>(
                        part.instrument, part.notes[_note], _secondsPerBeat, _rate,
                        double(part.gain) * part.instrument.gain, _loop, ++_seed);
                if (_voice->Run(work, _rate, _out)) {
                    _voice.reset();
                    ++_note;
                }
                break;
            }
            case Stage::Loudest: {
                const size_t stop = _at + span();
                work -= int64_t(stop - _at);
                for (; _at < stop; ++_at) _loudest = std::max(_loudest, std::fabs(_out[_at]));
                if (_at == _size) {
                    _at = 0;
                    _stage = _loudest > 0.0f ? Stage::Scale : Stage::Convert;
                }
                break;
            }
            case Stage::Scale: {
                const float scale = _peak / _loudest;
                const size_t stop = _at + span();
                work -= int64_t(stop - _at);
                for (; _at < stop; ++_at) _out[_at] *= scale;
                if (_at == _size) {
                    _at = 0;
                    _stage = Stage::Convert;
                }
                break;
            }
            case Stage::Convert: {
                if (_samples.size() != _size) _samples.resize(_size);
                const size_t stop = _at + span();
                work -= int64_t(stop - _at);
                for (; _at < stop; ++_at) _samples[_at] = AudioClip::Sample(_out[_at]);
                if (_at == _size) {
                    _at = 0;
                    _stage = Stage::Done;
                    std::vector<float>().swap(_out);
                }
                break;
            }
            case Stage::Done:
                break;
        }
    }
    return _stage >= until;
}

std::vector<int16_t> TuneRendering::TakeSamples() {
    if (!done()) throw std::logic_error("a tune's samples were taken before it was rendered");
    return std::move(_samples);
}

std::vector<float> RenderTune(const Tune& tune) {
    TuneRendering rendering(tune);
    if (rendering.done()) return {};
    rendering.RenderUntil(std::numeric_limits<int64_t>::max(), TuneRendering::Stage::Convert);
    return std::move(rendering._out);
}

}  // namespace engine
