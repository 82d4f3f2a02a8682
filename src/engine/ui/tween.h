#pragma once
// Authored motion for a user-interface object: curves over time in seconds for the offset from
// its anchored position (canvas units), a scale multiplier, a rotation about Z (degrees) and an
// opacity (through a CanvasGroup on the object, added when needed). A curve left out is not
// animated. It plays once or loops; with playWhenShown it starts over whenever its object is
// shown again (the first frame it updates after a frame it did not), which suits panels that
// pop open and hints that move on screen.
//
//   {"type": "Tween", "loop": true,
//    "offsetY": {"smooth": true, "keys": [[0, 0], [0.5, 40], [1, 0]]}}

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/assets/curve.h"
#include "engine/scene/behaviour.h"

namespace engine::ui {

class CanvasGroup;

class Tween final : public Behaviour {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void Update(float seconds) override;

    void Play();  // from the start
    void Stop();  // holds the current values
    bool playing() const { return _playing; }
    float time() const { return _time; }
    // The authored duration, or the last key of the longest curve.
    float length() const;

private:
    void Apply(float time);

    engine::Curve _offsetX;
    engine::Curve _offsetY;
    engine::Curve _scale;
    engine::Curve _rotation;
    engine::Curve _opacity;
    float _duration = 0.0f;
    bool _loop = false;
    bool _playWhenShown = true;

    glm::vec2 _baseScale{1.0f};
    CanvasGroup* _group = nullptr;  // on the same object, so it lives as long as this
    bool _playing = false;
    float _time = 0.0f;
    uint64_t _lastFrame = UINT64_MAX - 1;  // no frame yet
};

}  // namespace engine::ui
