#pragma once
// The ears of the scene: one object carries it, and its volume scales everything heard.

#include "engine/scene/behaviour.h"

namespace engine {

class AudioListener final : public Behaviour {
public:
    // 1 as mixed; 0 mutes. Throws std::invalid_argument for a negative or non-finite value.
    float volume() const { return _volume; }
    void volume(float volume);

    void Awake() override { Apply(); }
    void Describe(Fields& fields) override;

private:
    void Apply() const;

    float _volume = 1.0f;
};

}  // namespace engine
