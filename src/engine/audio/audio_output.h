#pragma once
// Where sound goes: the default sound device, a loopback device whose mix a test renders by
// hand, or nowhere. There is one output per process, silent until one is opened. Where there is
// no device the game plays on in silence: sources keep their own time by the frames (see
// AudioSource), so the game cannot tell the difference.

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;

enum class AudioOutputKind { Silent, Device, Loopback };

class AudioOutput {
public:
    // The output in use.
    static AudioOutput& Current();
    // Opens the default sound device in place of the current output. Where there is none it
    // logs a warning and stays silent. Returns whether sound will be heard.
    static bool OpenDevice();
    // Opens a loopback device whose mix Render hands out, 16-bit stereo at `sampleRate` Hz.
    // Throws std::runtime_error where the library has no loopback devices.
    static void OpenLoopback(int sampleRate);
    // Closes any device: back to silent, not paused. Sources made before play on silently.
    static void Close();

    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    AudioOutputKind kind() const { return _kind; }
    bool audible() const { return _kind != AudioOutputKind::Silent; }
    // Loopback devices only; 0 otherwise.
    int sampleRate() const { return _sampleRate; }
    // Changes each time a device is opened or closed; a source's device handle from another
    // generation is gone.
    uint64_t generation() const { return _generation; }

    // Holds every playing source where it is (paused), or lets them go on. Sources started
    // while paused start held.
    void Pause(bool paused);
    bool paused() const { return _paused; }

    // Loopback only (throws std::logic_error otherwise): mixes the next `frames` stereo frames,
    // interleaved left then right, in -1..1.
    std::vector<float> Render(int frames);

    // For AudioSource: device sources and the buffer that holds a clip's samples, made on
    // first use and kept while the device is open. Only called while audible.
    unsigned CreateSource();
    void DeleteSource(unsigned source);
    unsigned BufferOf(const std::shared_ptr<const AudioClip>& clip);
    // A source that was started: held at once while paused.
    void Started(unsigned source);

private:
    struct Device;
    AudioOutput();
    static std::unique_ptr<AudioOutput>& Installed();
    static void Replace(std::unique_ptr<Device> device, AudioOutputKind kind, int sampleRate);

    std::unique_ptr<Device> _device;
    AudioOutputKind _kind = AudioOutputKind::Silent;
    int _sampleRate = 0;
    uint64_t _generation = 0;
    bool _paused = false;
};

}  // namespace engine
