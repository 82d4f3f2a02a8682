/*
 * Holds the process's single sound output together with the OpenAL device, context, buffers and
 * sources behind it. Opening first closes the current output, then builds a Device on the side and
 * installs it through Replace only once its context runs, so a failed open leaves a silent output.
 * Every swap constructs a new AudioOutput with a new generation, which is how sources learn that
 * their handles are dead. Sources are created, given buffers and reported as started through the
 * current output, which lists them so that it can pause and free them.
 */
#include "engine/audio/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#define SPOTTER_AUDIO_LOOPBACK 1
#else
// The browser's sound library has no loopback devices: OpenLoopback says so.
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/log/log.h"

namespace engine {

namespace {

// Counts every device opened or closed in the process, so that a source can tell whether its
// handle still belongs to the device in use.
uint64_t nextGeneration = 0;

}  // namespace

// May be half filled when an open fails part way: the destructor frees only what was set, so the
// open functions can simply drop it.
struct AudioOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;  // loopback devices only

    struct Buffer {
        // Weak, so that the cache doesn't keep a clip alive and BufferOf can tell a dead clip from
        // a new one at the same address.
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };
    std::unordered_map<const AudioClip*, Buffer> buffers;
    // Every source from CreateSource that DeleteSource hasn't removed; the destructor deletes
    // these.
    std::vector<ALuint> sources;
    std::vector<ALuint> held;  // playing sources that Pause holds

    ~Device() {
        // The order matters. Deleting sources and buffers needs the context to be current, and
        // OpenAL refuses to delete a buffer that a source still uses, so sources go first. The
        // context is then detached before it is destroyed, and the device closes last.
        if (context) {
            for (ALuint source : sources) alDeleteSources(1, &source);
            for (auto& entry : buffers) alDeleteBuffers(1, &entry.second.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Makes the context and sets what every device shares: sources are flat, with no
    // distance and no direction, since the game's sound has none.
    bool Start(const ALCint* attributes) {
        context = alcCreateContext(device, attributes);
        // The al* calls act on the current context, so it must be current before the distance
        // model is set.
        if (!context || !alcMakeContextCurrent(context)) return false;
        alDistanceModel(AL_NONE);
        return true;
    }
};

// Silent outputs take a number too. The first is 1, so the 0 that a new AudioSource starts with
// matches no output.
AudioOutput::AudioOutput() : _generation(++nextGeneration) {}
// Defined here because the unique_ptr needs the complete Device type to delete it.
AudioOutput::~AudioOutput() = default;

std::unique_ptr<AudioOutput>& AudioOutput::Installed() {
    static std::unique_ptr<AudioOutput> installed;
    return installed;
}

// Makes a silent output on first use. The reference is dead after the next open, or after a close
// that replaces the output, so fetch it again rather than keep it.
AudioOutput& AudioOutput::Current() {
    std::unique_ptr<AudioOutput>& installed = Installed();
    if (!installed) installed.reset(new AudioOutput());
    return *installed;
}

// Callers run Close before they start the new device. Were an old Device still installed here, its
// destructor would clear the current context that Start has just set for the new one.
void AudioOutput::Replace(std::unique_ptr<Device> device, AudioOutputKind kind, int sampleRate) {
    std::unique_ptr<AudioOutput>& installed = Installed();
    installed.reset();  // the old device closes first: one context at a time
    installed.reset(new AudioOutput());
    installed->_device = std::move(device);
    installed->_kind = kind;
    installed->_sampleRate = sampleRate;
}

bool AudioOutput::OpenDevice() {
    Close();
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    // On failure the local Device closes whatever was opened as it goes out of scope.
    if (!device->device || !device->Start(nullptr)) {
        LogWarning("No sound device could be opened: the game plays on in silence");
        return false;
    }
    Replace(std::move(device), AudioOutputKind::Device, 0);
    return true;
}

// Close runs before the checks, so each throw below leaves the output silent, even for a bad rate.
void AudioOutput::OpenLoopback(int sampleRate) {
    Close();
    if (sampleRate <= 0) throw std::invalid_argument("A loopback device needs a positive rate");
#ifndef SPOTTER_AUDIO_LOOPBACK
    throw std::runtime_error("The sound library has no loopback devices");
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        throw std::runtime_error("The sound library has no loopback devices");
    // Extension functions are looked up by name at run time, and the lookup can give null, so both
    // pointers are checked before use.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto device = std::make_unique<Device>();
    device->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !device->render)
        throw std::runtime_error("The sound library has no loopback devices");
    device->device = open(nullptr);
    // No limiter: what is rendered is the plain sum of the sources, so levels can be measured.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,           ALC_FREQUENCY,   sampleRate,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,       0};
    if (!device->device || !device->Start(attributes))
        throw std::runtime_error("A loopback device could not be opened");
    Replace(std::move(device), AudioOutputKind::Loopback, sampleRate);
#endif
}

void AudioOutput::Close() {
    std::unique_ptr<AudioOutput>& installed = Installed();
    // Already silent and not paused: keeping the output keeps its generation. A paused silent
    // output is still replaced, which clears the pause.
    if (installed && !installed->audible() && !installed->_paused) return;
    installed.reset();
    installed.reset(new AudioOutput());
}

void AudioOutput::Pause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    // A silent output has no device sources, so only the flag changes.
    if (!_device) return;
    if (paused) {
        for (ALuint source : _device->sources) {
            ALint state = 0;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            // Sources that have stopped or never started are left out, so letting go doesn't start
            // them.
            if (state == AL_PLAYING) {
                alSourcePause(source);
                _device->held.push_back(source);
            }
        }
    } else {
        // Playing a paused source goes on from its offset, not from the start.
        for (ALuint source : _device->held) alSourcePlay(source);
        _device->held.clear();
    }
}

std::vector<float> AudioOutput::Render(int frames) {
    if (_kind != AudioOutputKind::Loopback)
        throw std::logic_error("Only a loopback device renders on request");
    if (frames < 0) throw std::invalid_argument("Render wants a count of frames, not below 0");
    // Two values per frame, left and right: 480 frames give 960 values.
    std::vector<int16_t> mixed(size_t(frames) * 2);
    if (frames > 0) _device->render(_device->device, mixed.data(), frames);
    std::vector<float> out(mixed.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 16384 to 0.5; the largest sample, 32767,
    // ends just below 1.
    for (size_t i = 0; i < mixed.size(); ++i) out[i] = float(mixed[i]) / 32768.0f;
    return out;
}

unsigned AudioOutput::CreateSource() {
    if (!_device) throw std::logic_error("A silent output has no device sources");
    ALuint source = 0;
    // Clears any older error, so that the check below speaks only for alGenSources.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) throw std::runtime_error("No more sound sources");
    // A relative position of zero puts the source at the listener itself, wherever that is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    _device->sources.push_back(source);
    return source;
}

// The name leaves both lists before it is deleted, so that neither Pause nor the Device destructor
// touches it later. On a silent output there is nothing to delete.
void AudioOutput::DeleteSource(unsigned source) {
    if (!_device) return;
    auto& sources = _device->sources;
    auto& held = _device->held;
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
    held.erase(std::remove(held.begin(), held.end(), source), held.end());
    ALuint name = source;
    alSourceStop(name);
    alDeleteSources(1, &name);
}

unsigned AudioOutput::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
    if (!_device) throw std::logic_error("A silent output has no device buffers");
    auto found = _device->buffers.find(clip.get());
    if (found != _device->buffers.end()) {
        // A dead clip locks to null, which can't equal the live clip passed in, so an old entry at
        // a reused address is never taken for it.
        if (found->second.clip.lock() == clip) return found->second.buffer;
        // A clip that has gone, whose address a new one took. No source holds the old buffer:
        // a source lets go of its buffer when its clip changes.
        alDeleteBuffers(1, &found->second.buffer);
        _device->buffers.erase(found);
    }
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    const std::vector<int16_t>& samples = clip->samples();
    // OpenAL wants the size in bytes, and each 16-bit sample takes two.
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), ALsizei(samples.size() * 2),
                 clip->sampleRate());
    // Nothing is cached on failure, so a later call for the same clip tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        throw std::runtime_error("The sound device refused the clip " + clip->name());
    }
    _device->buffers[clip.get()] = {clip, buffer};
    return buffer;
}

// AudioSource::Play calls this right after alSourcePlay. While the output is paused, the source is
// put in the same state that Pause leaves, so Pause(false) sets it going.
void AudioOutput::Started(unsigned source) {
    if (!_device || !_paused) return;
    alSourcePause(source);
    _device->held.push_back(source);
}

}  // namespace engine
