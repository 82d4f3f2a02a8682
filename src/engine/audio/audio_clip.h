#pragma once
// A sound held in memory: mono 16-bit samples at a rate of its own. A clip is made once (the
// synthesiser makes them from authored tunes) and shared; a source holds the one it plays.
//
// A clip may come before its samples: one made from a rendering knows its rate and its length
// at once, and is rendered a slice at a time by RenderPending at the end of each frame, in the
// order such clips were made, or whole when its samples are first read (a source that is heard
// reads them when it starts to play). The game runs on one thread, so nothing else reads a
// clip while a slice of it is rendered.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class TuneRendering;

class AudioClip {
public:
    // Throws std::invalid_argument for a rate that is not positive.
    AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
    ~AudioClip();

    // Samples in -1..1; anything beyond is clamped, not wrapped.
    static std::shared_ptr<const AudioClip> FromFloats(std::string name, int sampleRate,
                                                       const std::vector<float>& samples);
    // A clip whose samples `rendering` makes later; it joins the end of the clips that
    // RenderPending renders. Throws std::invalid_argument for a rate that is not positive.
    static std::shared_ptr<const AudioClip> Pending(std::string name,
                                                    std::unique_ptr<TuneRendering> rendering);
    // One sample in -1..1 as a clip holds it.
    static int16_t Sample(float value);

    // Renders slices of the clips still pending, first made first, until about `seconds` have
    // gone or none is left; returns whether any is left. A clip that nobody holds any more is
    // dropped unrendered. With none pending it costs a test and allocates nothing.
    static bool RenderPending(double seconds);

    const std::string& name() const { return _name; }
    int sampleRate() const { return _sampleRate; }
    // Renders whatever is left of the clip first.
    const std::vector<int16_t>& samples() const;
    // Without rendering.
    size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    bool rendered() const { return !_rendering; }
    // Seconds.
    float length() const { return float(_size) / float(_sampleRate); }

private:
    // Renders at most `work` samples' worth of what is left; returns whether it is all in.
    bool RenderSlice(int64_t work) const;

    std::string _name;
    int _sampleRate;
    size_t _size;
    mutable std::vector<int16_t> _samples;
    mutable std::unique_ptr<TuneRendering> _rendering;  // until the samples are all in
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
