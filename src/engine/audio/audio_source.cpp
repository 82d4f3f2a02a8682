/*
 * Plays a clip in one of two ways: through a device source while the output is audible, or by
 * adding up frame times while it is silent. Handle makes the device source when first needed and
 * notes the generation of the output that made it. Other methods compare that generation before
 * using the handle, since a name from a closed device may now belong to another source.
 * AudioSourceRef finds a source again by its object and its place among that object's sources.
 */
#include "engine/audio/audio_source.h"

#include <AL/al.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/audio_output.h"

namespace engine {

void AudioSource::clip(AudioClipRef clip) {
    if (clip == _clip) return;
    // OpenAL refuses a buffer change on a playing or paused source, so it stops first.
    Stop();
    _clip = std::move(clip);
    // The device source lets go of the old buffer now: the output may reuse it.
    if (unsigned handle = Handle()) alSourcei(handle, AL_BUFFER, 0);
}

void AudioSource::loop(bool loop) {
    _loop = loop;
    Apply();
}

void AudioSource::volume(float volume) {
    if (!std::isfinite(volume) || volume < 0.0f)
        throw std::invalid_argument("AudioSource volume must be finite and not negative");
    _volume = volume;
    Apply();
}

void AudioSource::pitch(float pitch) {
    if (!std::isfinite(pitch) || pitch <= 0.0f)
        throw std::invalid_argument("AudioSource pitch must be finite and positive");
    _pitch = pitch;
    Apply();
}

unsigned AudioSource::Handle() {
    AudioOutput& output = AudioOutput::Current();
    if (_handle && _generation != output.generation()) _handle = 0;  // its device is gone
    if (!_handle && output.audible()) {
        _handle = output.CreateSource();
        _generation = output.generation();
        // Sends the settings made before there was a handle. It must follow the line that stores
        // the generation, or Apply would return early.
        Apply();
    }
    return _handle;
}

void AudioSource::Apply() {
    if (!_handle || _generation != AudioOutput::Current().generation()) return;
    alSourcei(_handle, AL_LOOPING, _loop ? AL_TRUE : AL_FALSE);
    alSourcef(_handle, AL_GAIN, _volume);
    alSourcef(_handle, AL_PITCH, _pitch);
}

// Stopping first clears the silent clock and lets the buffer be changed. Started comes after
// alSourcePlay, because it may pause the source at once.
void AudioSource::Play() {
    Stop();
    if (!_clip || _clip->empty()) return;
    if (unsigned handle = Handle()) {
        AudioOutput& output = AudioOutput::Current();
        alSourcei(handle, AL_BUFFER, ALint(output.BufferOf(_clip)));
        alSourcePlay(handle);
        output.Started(handle);
    } else {
        _silentPlaying = true;
        _silentTime = 0.0;
    }
}

void AudioSource::Stop() {
    _silentPlaying = false;
    _silentTime = 0.0;
    if (_handle && _generation == AudioOutput::Current().generation()) alSourceStop(_handle);
}

bool AudioSource::isPlaying() const {
    if (_handle && _generation == AudioOutput::Current().generation()) {
        ALint state = 0;
        alGetSourcei(_handle, AL_SOURCE_STATE, &state);
        // A paused source counts as playing: AudioOutput::Pause holds it, but it hasn't ended.
        return state == AL_PLAYING || state == AL_PAUSED;
    }
    return _silentPlaying;
}

float AudioSource::time() const {
    if (_handle && _generation == AudioOutput::Current().generation()) {
        ALfloat seconds = 0.0f;
        alGetSourcef(_handle, AL_SEC_OFFSET, &seconds);
        return seconds;
    }
    return float(_silentTime);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update(float seconds) {
    if (!_silentPlaying || !_clip) return;
    // Pitch scales the clock: at pitch 2 a one-second clip ends after half a second of updates.
    _silentTime += double(seconds) * double(_pitch);
    const double length = _clip->length();
    if (_silentTime < length) return;
    // Keeps the overshoot, so loops don't drift: 1.3 seconds into a one-second clip becomes 0.3.
    if (_loop)
        _silentTime = std::fmod(_silentTime, length);
    else
        Stop();
}

void AudioSource::ReleaseHandle() {
    AudioOutput& output = AudioOutput::Current();
    // A handle from another generation was deleted with its device, so it is only forgotten.
    if (_handle && _generation == output.generation()) output.DeleteSource(_handle);
    _handle = 0;
}

void AudioSource::OnDestroy() {
    _silentPlaying = false;
    ReleaseHandle();
}

void AudioSource::Describe(Fields& fields) {
    Behaviour::Describe(fields);
    fields.Bool("loop", _loop);
    fields.Number("volume", _volume).Min(0);
    fields.Number("pitch", _pitch).Min(0.01);
    fields.Bool("playOnAwake", playOnAwake);
}

// Counts the sources that come before this one; other behaviours don't count. For a source,
// another behaviour and a second source, the second gets index 1.
AudioSourceRef::AudioSourceRef(const AudioSource& source) : _object(source.object()) {
    for (const auto& behaviour : source.object().behaviours()) {
        if (behaviour.get() == &source) return;
        if (dynamic_cast<const AudioSource*>(behaviour.get())) ++_index;
    }
}

AudioSource* AudioSourceRef::get() const {
    SceneObject* object = _object.get();
    if (!object) return nullptr;
    const auto& behaviours = object->behaviours();
    // The id is compared as well as the address, since a new object may take a freed one's place.
    // A failed search is also remembered, until the count of behaviours changes.
    if (object == _foundOn && object->id() == _foundId &&
        (_found || _searchedAt == behaviours.size()))
        return _found;
    _found = nullptr;
    _foundOn = object;
    _foundId = object->id();
    _searchedAt = behaviours.size();
    size_t index = 0;
    for (const auto& behaviour : behaviours) {
        if (auto* source = dynamic_cast<AudioSource*>(behaviour.get())) {
            if (index++ == _index) {
                _found = source;
                break;
            }
        }
    }
    return _found;
}

AudioSource& AudioSourceRef::operator*() const {
    AudioSource* source = get();
    if (!source) throw std::logic_error("the audio source or its object is gone");
    return *source;
}

// Compares object id and position without looking up either source.
bool AudioSourceRef::operator==(const AudioSourceRef& other) const {
    return _object.id() == other._object.id() && _index == other._index;
}

}  // namespace engine
