// The animator's frame: starting states, advancing the layers and their transitions, passing
// clip events, and sampling and mixing the clips into the model's pose. Set-up, parameters and
// queries are in animator.cpp.
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_library.h"
#include "engine/bindings/model_renderer.h"
#include "engine/math/rotation.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// The same value to the bit (so a zero's sign counts, and a NaN is itself).
template <typename T>
bool Same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Animator::StartState(int layer, int state, float fadeSeconds) {
    Layer& at = LayerAt(layer);
    if (fadeSeconds > 0.0f) {
        at.previous = at.current;
        at.fading = true;
        at.fadeTime = 0.0f;
        at.fadeDuration = fadeSeconds;
    } else {
        at.fading = false;
    }
    at.current = Playing{state, 0.0f};
    _entered.emplace_back(layer, state);
}

Animator::Blend Animator::BlendOf(const AnimationState& state) const {
    Blend blend;
    const int last = int(state.motions.size()) - 1;
    if (last <= 0 || state.blendParameter < 0) return blend;
    const float value = _values[std::size_t(state.blendParameter)];
    if (!(value > state.motions.front().threshold)) return blend;  // NaN plays the first
    if (value >= state.motions.back().threshold) {
        blend.first = blend.second = last;
        return blend;
    }
    int i = 0;
    while (state.motions[std::size_t(i) + 1].threshold <= value) ++i;
    const float low = state.motions[std::size_t(i)].threshold;
    const float high = state.motions[std::size_t(i) + 1].threshold;
    blend.first = i;
    blend.second = i + 1;
    blend.towardSecond = (value - low) / (high - low);
    return blend;
}

float Animator::LengthOf(const AnimationState& state) const {
    if (state.motions.empty()) return 1.0f;  // a state that stands aside still counts time
    const Blend blend = BlendOf(state);
    const float first = state.motions[std::size_t(blend.first)].clip->length;
    const float second = state.motions[std::size_t(blend.second)].clip->length;
    return first + (second - first) * blend.towardSecond;
}

void Animator::Update(float seconds) {
    if (!_controller) return;
    if (!_model || _model != _renderer->model()) Bind();
    if (!_model) return;

    std::vector<std::string>& events = _events;
    events.clear();
    for (int layer = 0; layer < int(_layers.size()); ++layer) Advance(layer, seconds, events);

    Pose& pose = _bound.pose;
    pose = _bound.rest;
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        const Layer& layer = _layers[l];
        if (!layer.fading && (layer.weight >= 1.0f || layer.weight <= 0.0f)) {
            // Played whole or not at all, with nothing to fade from: one clip sets the nodes
            // within the mask straight over what lies below, which is what mixing would give.
            if (layer.weight <= 0.0f) continue;
            const AnimationState& state = StateOf(int(l), layer.current);
            if (state.motions.empty()) continue;
            const Blend blend = BlendOf(state);
            if (blend.towardSecond <= 0.0f) {
                ApplyClip(ClipOf(int(l), layer.current, blend.first), layer.current.time, pose,
                          &_bound.masks[l]);
                continue;
            }
        }
        SampleState(int(l), layer.current, pose, _bound.played, _bound.second);
        if (layer.fading) {
            SampleState(int(l), layer.previous, pose, _bound.leaving, _bound.second);
            MixInto(_bound.leaving, _bound.played,
                    std::min(1.0f, layer.fadeTime / layer.fadeDuration));
            std::swap(_bound.played, _bound.leaving);
        }
        _bound.mixed = pose;
        MixInto(_bound.mixed, _bound.played, layer.weight);
        const std::vector<bool>& mask = _bound.masks[l];
        for (std::size_t i = 0; i < mask.size(); ++i) {
            if (!mask[i]) continue;
            pose.position[i] = _bound.mixed.position[i];
            pose.rotation[i] = _bound.mixed.rotation[i];
        }
    }

    WritePose(pose);

    // Last, so that a handler that plays another state starts from a finished frame.
    TellEnteredStates();
    if (events.empty()) return;
    // Copied out first: a handler may set off another Update's events, or add a handler.
    std::vector<std::string> told;
    told.swap(events);
    GatherHandlers();
    std::vector<AnimationEventHandler*> handlers;
    handlers.swap(_eventHandlers);
    handlers.assign(_handlers.begin(), _handlers.end());
    for (const std::string& event : told) {
        for (AnimationEventHandler* handler : handlers) handler->OnAnimationEvent(event);
    }
    // Handed back with their room, unless a handler's call filled them meanwhile.
    told.clear();
    if (events.empty()) events.swap(told);
    if (_eventHandlers.empty()) _eventHandlers.swap(handlers);
}

void Animator::GatherHandlers() {
    const auto& behaviours = object().behaviours();
    if (_handlersFor == behaviours.size()) return;
    _handlersFor = behaviours.size();
    _handlers.clear();
    _stateHandlers.clear();
    for (const auto& behaviour : behaviours) {
        if (auto* handler = dynamic_cast<AnimationEventHandler*>(behaviour.get()))
            _handlers.push_back(handler);
        if (auto* handler = dynamic_cast<AnimationStateHandler*>(behaviour.get()))
            _stateHandlers.push_back(handler);
    }
    _eventHandlers.reserve(_handlers.size());
    _enteredHandlers.reserve(_stateHandlers.size());
}

void Animator::TellEnteredStates() {
    if (_entered.empty()) return;
    // A state a handler enters is told at the next Update, in the room kept spare meanwhile.
    std::vector<std::pair<int, int>> entered;
    entered.swap(_entered);
    _entered.swap(_enteredSpare);
    GatherHandlers();
    std::vector<AnimationStateHandler*> handlers;
    handlers.swap(_enteredHandlers);
    handlers.assign(_stateHandlers.begin(), _stateHandlers.end());
    for (const auto& [layer, state] : entered) {
        const std::string& name =
            _controller->layers[std::size_t(layer)].states[std::size_t(state)].name;
        for (AnimationStateHandler* handler : handlers) handler->OnStateEnter(*this, name, layer);
    }
    entered.clear();
    _enteredSpare.swap(entered);
    if (_enteredHandlers.empty()) _enteredHandlers.swap(handlers);
}

void Animator::Advance(int layer, float seconds, std::vector<std::string>& events) {
    Layer& at = LayerAt(layer);
    const float played = seconds * _speed;
    if (at.fading) {
        const AnimationState& leaving = StateOf(layer, at.previous);
        at.previous.time += played * leaving.speed / LengthOf(leaving);
        at.fadeTime += played;
        if (at.fadeTime >= at.fadeDuration) at.fading = false;
    }
    const AnimationState& state = StateOf(layer, at.current);
    const float before = at.current.time;
    at.current.time += played * state.speed / LengthOf(state);
    PassEvents(state, before, at.current.time, events);
    if (!at.fading) TryTransitions(layer);
}

void Animator::TryTransitions(int layer) {
    Layer& at = LayerAt(layer);
    const AnimationLayer& authored = _controller->layers[std::size_t(layer)];
    for (const AnimationTransition& transition : authored.transitions) {
        if (transition.from >= 0 ? transition.from != at.current.state
                                 : transition.to == at.current.state)
            continue;
        if (transition.exitTime >= 0.0f && at.current.time < transition.exitTime) continue;
        bool pass = true;
        for (const AnimationCondition& condition : transition.conditions) {
            const float value = _values[std::size_t(condition.parameter)];
            switch (condition.test) {
                case ConditionTest::If:
                    pass = pass && value != 0.0f;
                    break;
                case ConditionTest::IfNot:
                    pass = pass && value == 0.0f;
                    break;
                case ConditionTest::Greater:
                    pass = pass && value > condition.value;
                    break;
                case ConditionTest::Less:
                    pass = pass && value < condition.value;
                    break;
            }
        }
        if (!pass) continue;
        for (const AnimationCondition& condition : transition.conditions) {
            if (_controller->parameters[std::size_t(condition.parameter)].kind ==
                ParameterKind::Trigger)
                _values[std::size_t(condition.parameter)] = 0.0f;
        }
        StartState(layer, transition.to, transition.duration);
        return;
    }
}

void Animator::PassEvents(const AnimationState& state, float before, float after,
                          std::vector<std::string>& events) const {
    if (state.motions.empty() || !(after > before)) return;
    const Blend blend = BlendOf(state);
    const AnimationClip& clip =
        *state.motions[std::size_t(blend.towardSecond < 0.5f ? blend.first : blend.second)].clip;
    for (const ClipEvent& event : clip.events) {
        const float at = event.time / clip.length;  // normalised
        if (clip.loop) {
            for (float turn = std::floor(before); turn <= std::floor(after); turn += 1.0f) {
                if (turn + at >= before && turn + at < after) events.push_back(event.name);
            }
        } else if ((at >= before && at < after) || (at >= 1.0f && before < 1.0f && after >= 1.0f)) {
            events.push_back(event.name);
        }
    }
}

void Animator::SampleState(int layer, const Playing& playing, const Pose& below, Pose& out,
                           Pose& second) {
    const AnimationState& state = StateOf(layer, playing);
    out = below;
    if (state.motions.empty()) return;
    const Blend blend = BlendOf(state);
    ApplyClip(ClipOf(layer, playing, blend.first), playing.time, out, nullptr);
    if (blend.towardSecond <= 0.0f) return;
    second = below;
    ApplyClip(ClipOf(layer, playing, blend.second), playing.time, second, nullptr);
    MixInto(out, second, blend.towardSecond);
}

Animator::ClipPlay& Animator::ClipOf(int layer, const Playing& playing, int motion) {
    return _bound.clips[_layers[std::size_t(layer)].firstClip[std::size_t(playing.state)] +
                        std::size_t(motion)];
}

void Animator::ApplyClip(ClipPlay& play, float time, Pose& pose, const std::vector<bool>* mask) {
    const AnimationClip& clip = *play.clip;
    // Clips of a blend share the normalised time, so a walk and a run keep their feet in step.
    const float seconds = clip.loop ? time * clip.length : std::min(time, 1.0f) * clip.length;
    for (std::size_t t = 0; t < clip.tracks.size(); ++t) {
        const NodeTrack& track = clip.tracks[t];
        TrackPlay& at = play.tracks[t];
        const std::size_t node = std::size_t(at.node);
        if (mask && !(*mask)[node]) continue;
        // A clip held at its end, or an animator at speed 0, samples the same time again.
        if (!at.sampled || !Same(at.seconds, seconds)) {
            at.sampled = true;
            at.seconds = seconds;
            if (!track.rotation.empty())
                at.rotation =
                    EulerDegrees(SampleCurve(track.rotationCurve, seconds, at.rotationAt));
            if (!track.position.empty())
                at.position = SampleCurve(track.positionCurve, seconds, at.positionAt);
        }
        if (!track.rotation.empty()) pose.rotation[node] = at.rotation;
        if (!track.position.empty()) pose.position[node] = at.position;
    }
}

void Animator::WritePose(const Pose& pose) {
    for (PosedNode& posed : _bound.posed) {
        SceneObject* node = scene().Get(_bound.nodes[posed.node]);
        if (!node) continue;
        Transform& transform = node->transform();
        // The transform keeps a rotation normalised, so what it holds is compared with what it
        // made of the last one written.
        const glm::quat& rotation = pose.rotation[posed.node];
        if (posed.turned && !(posed.wrote && Same(rotation, posed.wroteRotation) &&
                              Same(transform.localRotation(), posed.heldRotation))) {
            transform.localRotation(rotation);
            posed.wrote = true;
            posed.wroteRotation = rotation;
            posed.heldRotation = transform.localRotation();
        }
        const glm::vec3& position = pose.position[posed.node];
        if (posed.moved && !Same(transform.localPosition(), position))
            transform.localPosition(position);
    }
}

void Animator::MixInto(Pose& into, const Pose& to, float amount) {
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) {
        into = to;
        return;
    }
    for (std::size_t i = 0; i < into.position.size(); ++i) {
        into.position[i] = into.position[i] + (to.position[i] - into.position[i]) * amount;
        into.rotation[i] = glm::slerp(into.rotation[i], to.rotation[i], amount);
    }
}

}  // namespace engine
