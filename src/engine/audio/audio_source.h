#pragma once
// A sound source on a scene object: plays one clip at a time, once or in a loop, with a volume
// and a pitch. Sources are flat: they have no place and no direction.
//
// On a device the device keeps time. On a silent output the source keeps its own, by its
// updates (scene frames), so it reports playing as long as a heard one would; like every
// behaviour it is not updated while the game is paused.

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace engine {

class AudioSource final : public Behaviour {
public:
    // The clip to play next; a new clip stops the source.
    const AudioClipRef& clip() const { return _clip; }
    void clip(AudioClipRef clip);
    bool loop() const { return _loop; }
    void loop(bool loop);
    // Gain, 0 for silence, 1 as authored; larger values are allowed. Throws std::invalid_argument
    // for a negative or non-finite value.
    float volume() const { return _volume; }
    void volume(float volume);
    // Speed and pitch together, 1 as authored. Throws std::invalid_argument unless positive
    // and finite.
    float pitch() const { return _pitch; }
    void pitch(float pitch);

    // From the start of the clip; without a clip, or with an empty one, nothing plays.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    bool playOnAwake = false;

    void Awake() override;
    void Update(float seconds) override;
    void OnDestroy() override;
    void Describe(Fields& fields) override;

private:
    // The device source, made when first needed; 0 on a silent output.
    unsigned Handle();
    void Apply();
    void ReleaseHandle();

    AudioClipRef _clip;
    bool _loop = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    unsigned _handle = 0;
    uint64_t _generation = 0;  // of the output that made the handle
    // Silent time keeping.
    bool _silentPlaying = false;
    double _silentTime = 0.0;
};

// A weak handle to one of the sources on an object (an object may carry several): the
// `index`-th in the order they were added. It resolves to null once the object is gone.
class AudioSourceRef {
public:
    AudioSourceRef() = default;
    AudioSourceRef(const AudioSource& source);

    AudioSource* get() const;
    explicit operator bool() const { return get() != nullptr; }
    // Throws std::logic_error when the source is gone.
    AudioSource& operator*() const;
    AudioSource* operator->() const { return &**this; }
    bool operator==(const AudioSourceRef& other) const;

private:
    ObjectRef _object;
    size_t _index = 0;
    // Found once and kept: an object only gains behaviours after those it has, and loses them
    // only with itself. Looked for again on another object or after the object gained some.
    mutable AudioSource* _found = nullptr;
    mutable const SceneObject* _foundOn = nullptr;
    mutable ObjectId _foundId;
    mutable size_t _searchedAt = 0;  // the object's count of behaviours when last looked for
};

}  // namespace engine
