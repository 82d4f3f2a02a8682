/*
 * Plays authored curves onto the object's rect and CanvasGroup. Update decides whether to restart,
 * applies the current time, and only then advances it, so the first frame after Play shows time 0.
 */
#include "engine/ui/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Tween::Describe(Fields& fields) {
    fields.Curve("offsetX", _offsetX);
    fields.Curve("offsetY", _offsetY);
    fields.Curve("scale", _scale);
    fields.Curve("rotation", _rotation);
    fields.Curve("opacity", _opacity);
    fields.Number("duration", _duration).Min(0);
    fields.Bool("loop", _loop);
    fields.Bool("playWhenShown", _playWhenShown);
}

void Tween::Awake() {
    // Scale keys multiply this starting value; multiplying the live scale instead would compound
    // frame after frame.
    _baseScale = object().AddRect().scale();
    if (!_opacity.empty()) {
        _group = object().GetBehaviour<CanvasGroup>();
        if (!_group) _group = &object().AddBehaviour<CanvasGroup>();
    }
}

float Tween::length() const {
    if (_duration > 0.0f) return _duration;
    return std::max({_offsetX.duration(), _offsetY.duration(), _scale.duration(),
                     _rotation.duration(), _opacity.duration()});
}

void Tween::Play() {
    _playing = true;
    _time = 0.0f;
}

void Tween::Stop() {
    _playing = false;
}

void Tween::Update(float seconds) {
    const uint64_t frame = scene().frame();
    // The starting value of _lastFrame plus one is UINT64_MAX, so the first update counts as being
    // shown. Later, any gap in frame numbers restarts the motion.
    if (_playWhenShown && _lastFrame + 1 != frame) Play();
    _lastFrame = frame;
    if (!_playing) return;

    const float span = length();
    // The clamp makes a single play end exactly on its last values: with a span of 1 and steps of
    // 0.4, it applies 0, 0.4, 0.8 and 1, then stops.
    Apply(std::min(_time, span));
    if (!_loop && _time >= span) {
        _playing = false;
        return;
    }
    _time += seconds;
    // Keeps the overshoot, so 1.2 in a span of 1 goes on from 0.2. A zero span is skipped because
    // fmod by zero gives NaN.
    if (_loop && span > 0.0f) _time = std::fmod(_time, span);
}

void Tween::Apply(float time) {
    RectTransform& rect = object().AddRect();
    if (!_offsetX.empty() || !_offsetY.empty()) {
        rect.offset(glm::vec2(_offsetX.Evaluate(time), _offsetY.Evaluate(time)));
    }
    if (!_scale.empty()) rect.scale(_baseScale * _scale.Evaluate(time));
    if (!_rotation.empty()) rect.rotation(_rotation.Evaluate(time));
    if (_group) _group->alpha(std::clamp(_opacity.Evaluate(time), 0.0f, 1.0f));
}

}  // namespace engine::ui
