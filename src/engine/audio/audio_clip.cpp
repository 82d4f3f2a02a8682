#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)) {
    if (sampleRate <= 0)
        throw std::invalid_argument("AudioClip " + _name + ": the sample rate must be positive");
}

std::shared_ptr<const AudioClip> AudioClip::FromFloats(std::string name, int sampleRate,
                                                       const std::vector<float>& samples) {
    std::vector<int16_t> converted(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        const float clamped = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
        converted[i] = int16_t(std::lround(clamped * 32767.0f));
    }
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(converted));
}

}  // namespace engine
