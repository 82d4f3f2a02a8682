/*
 * Keeps one gain and hands it to the OpenAL listener when it is set and on Awake; on a silent
 * output it is only stored.
 */
#include "engine/audio/audio_listener.h"

#include <AL/al.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_output.h"

namespace engine {

void AudioListener::volume(float volume) {
    // NaN compares false with 0, so the sign test alone would let it in.
    if (!std::isfinite(volume) || volume < 0.0f)
        throw std::invalid_argument("AudioListener volume must be finite and not negative");
    _volume = volume;
    Apply();
}

void AudioListener::Apply() const {
    if (AudioOutput::Current().audible()) alListenerf(AL_GAIN, _volume);
}

void AudioListener::Describe(Fields& fields) {
    Behaviour::Describe(fields);
    fields.Number("volume", _volume).Min(0);
}

}  // namespace engine
