// Renders tunes: each note is a voice of one or two oscillators through an envelope and two
// one-pole filters, added into the tune's buffer; then the whole is scaled to its peak.

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Adds one note into `out`. A looping tune wraps what runs past its end round to its start.
void RenderNote(const Instrument& instrument, const NoteEvent& note, double secondsPerBeat,
                int sampleRate, double gain, bool wrap, uint32_t seed, std::vector<float>& out) {
    const double gate = note.length * secondsPerBeat;
    const double seconds = gate + std::max(double(instrument.release), 0.005);
    const int64_t first = std::llround(note.start * secondsPerBeat * sampleRate);
    const int64_t count = int64_t(std::ceil(seconds * sampleRate));
    const int64_t size = int64_t(out.size());
    const double detune = std::pow(2.0, double(instrument.detune) / 1200.0);
    const double lowpass =
        instrument.lowpass > 0.0f ? FilterCoefficient(instrument.lowpass, sampleRate) : 1.0;
    const double highpass =
        instrument.highpass > 0.0f ? FilterCoefficient(instrument.highpass, sampleRate) : 0.0;
    Noise noise{seed * 2654435761u + 1u};
    double phase = 0.0, detunedPhase = 0.0, low = 0.0, lowOfHigh = 0.0;
    for (int64_t i = 0; i < count; ++i) {
        const double t = double(i) / sampleRate;
        double frequency = note.frequency;
        if (instrument.sweepTime > 0.0f && t < instrument.sweepTime)
            frequency *= std::pow(double(instrument.sweep), 1.0 - t / instrument.sweepTime);
        const double dt = frequency / sampleRate;
        double sample = Oscillate(instrument.wave, phase, dt, noise);
        phase = Wrapped(phase + dt);
        if (instrument.detune != 0.0f) {
            sample = 0.5 * (sample + Oscillate(instrument.wave, detunedPhase, dt * detune, noise));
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
            if (!wrap) break;
            index %= size;
        }
        out[size_t(index)] += float(sample * Envelope(instrument, t, gate) * gain);
    }
}

const Instrument& FindInstrument(const Tune& tune, const std::string& name, size_t track) {
    for (const Instrument& instrument : tune.instruments)
        if (instrument.name == name) return instrument;
    throw std::invalid_argument("tracks[" + std::to_string(track) + "].instrument: \"" + name +
                                "\" is not one of the tune's instruments");
}

}  // namespace

std::vector<float> RenderTune(const Tune& tune) {
    if (tune.loop && tune.beats <= 0.0f)
        throw std::invalid_argument("beats: a tune that loops needs its length");
    const double secondsPerBeat = 60.0 / tune.tempo;
    const int rate = tune.sampleRate;

    struct Part {
        const Instrument* instrument;
        std::vector<NoteEvent> notes;
        float gain;
    };
    std::vector<Part> parts;
    double end = tune.beats * secondsPerBeat;  // seconds
    for (size_t i = 0; i < tune.tracks.size(); ++i) {
        const Track& track = tune.tracks[i];
        const Instrument& instrument = FindInstrument(tune, track.instrument, i);
        Part part{&instrument, {}, track.gain};
        try {
            part.notes = TrackNotes(track, instrument, tune.beats);
        } catch (const std::invalid_argument& error) {
            throw std::invalid_argument("tracks[" + std::to_string(i) +
                                        "].pattern: " + error.what());
        }
        for (const NoteEvent& note : part.notes)
            end = std::max(end, (note.start + note.length) * secondsPerBeat +
                                    std::max(double(instrument.release), 0.005));
        parts.push_back(std::move(part));
    }
    const double length = tune.loop ? tune.beats * secondsPerBeat : end;
    std::vector<float> out(size_t(std::llround(length * rate)), 0.0f);
    if (out.empty()) return out;

    uint32_t seed = 0;
    for (const Part& part : parts)
        for (const NoteEvent& note : part.notes)
            RenderNote(*part.instrument, note, secondsPerBeat, rate,
                       double(part.gain) * part.instrument->gain, tune.loop, ++seed, out);

    float loudest = 0.0f;
    for (float sample : out) loudest = std::max(loudest, std::fabs(sample));
    if (loudest > 0.0f) {
        const float scale = tune.peak / loudest;
        for (float& sample : out) sample *= scale;
    }
    return out;
}

}  // namespace engine
