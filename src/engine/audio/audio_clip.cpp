/*
 * Holds sound samples that are either complete from the start or rendered later from a tune.
 * Pending puts an unfinished clip in a queue; RenderPending works through it from the front in
 * small slices, and samples() finishes a clip at once when someone needs it. Both go through
 * RenderSlice, which moves the finished samples in and drops the rendering. The queue holds weak
 * pointers, so waiting there does not keep a clip alive.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <limits>
#include <stdexcept>

#include "engine/audio/tune.h"

namespace engine {

namespace {

// Samples' worth of rendering between looks at the clock: a few tens of microseconds.
constexpr int64_t kSliceWork = 2048;

// The clips that are still to be rendered, first made first.
std::deque<std::weak_ptr<const AudioClip>>& Queue() {
    static std::deque<std::weak_ptr<const AudioClip>> pending;
    return pending;
}

}  // namespace

// _size is declared before _samples, so the length is read before the vector is moved from. The
// message uses _name because name has been moved too.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : _name(std::move(name)),
      _sampleRate(sampleRate),
      _size(samples.size()),
      _samples(std::move(samples)) {
    if (sampleRate <= 0)
        throw std::invalid_argument("AudioClip " + _name + ": the sample rate must be positive");
}

// Defined here because the header only forward-declares TuneRendering, and unique_ptr needs the
// full type to delete it.
AudioClip::~AudioClip() = default;

int16_t AudioClip::Sample(float value) {
    // NaN becomes silence, as clamp would let it through to lround. Scaling by 32767 maps -1 to
    // -32767, so both ends are symmetric.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    return int16_t(std::lround(clamped * 32767.0f));
}

std::shared_ptr<const AudioClip> AudioClip::FromFloats(std::string name, int sampleRate,
                                                       const std::vector<float>& samples) {
    std::vector<int16_t> converted(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) converted[i] = Sample(samples[i]);
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(converted));
}

std::shared_ptr<const AudioClip> AudioClip::Pending(std::string name,
                                                    std::unique_ptr<TuneRendering> rendering) {
    auto clip = std::make_shared<AudioClip>(std::move(name), rendering->sampleRate(),
                                            std::vector<int16_t>());
    // The constructor saw an empty vector, so the length comes from the rendering; size() and
    // length() are then right before any sample exists.
    clip->_size = rendering->size();
    if (rendering->done()) {
        clip->_samples = rendering->TakeSamples();
        return clip;
    }
    clip->_rendering = std::move(rendering);
    Queue().push_back(clip);
    return clip;
}

const std::vector<int16_t>& AudioClip::samples() const {
    if (_rendering) RenderSlice(std::numeric_limits<int64_t>::max());
    return _samples;
}

// Needs a rendering still in place, so callers check first. _samples stays empty until the last
// slice.
bool AudioClip::RenderSlice(int64_t work) const {
    if (!_rendering->Render(work)) return false;
    _samples = _rendering->TakeSamples();
    _rendering.reset();
    return true;
}

bool AudioClip::RenderPending(double seconds) {
    auto& pending = Queue();
    if (pending.empty()) return false;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(std::max(seconds, 0.0)));
    // Runs at least one slice even for zero seconds, so repeated calls still make progress. A clip
    // already finished through samples() is just removed when it reaches the front.
    do {
        const std::shared_ptr<const AudioClip> clip = pending.front().lock();
        if (!clip || clip->rendered() || clip->RenderSlice(kSliceWork)) pending.pop_front();
    } while (!pending.empty() && Clock::now() < until);
    return !pending.empty();
}

}  // namespace engine
