#pragma once
// A sound held in memory: mono 16-bit samples at a rate of its own. A clip is made once (the
// synthesiser makes them from authored tunes) and shared; a source holds the one it plays.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Throws std::invalid_argument for a rate that is not positive.
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);

    // Samples in -1..1; anything beyond is clamped, not wrapped.
    static std::shared_ptr<const AudioClip> FromFloats(std::string name, int sampleRate,
                                                       const std::vector<float>& samples);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    const std::vector<int16_t>& samples() const { return _samples; }
    // Seconds.
    float length() const { return float(_samples.size()) / float(_sampleRate); }

private:
    std::string _name;
    int _sampleRate;
    std::vector<int16_t> _samples;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
