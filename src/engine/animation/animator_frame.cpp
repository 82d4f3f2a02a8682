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

// Sets what the clip animates of the node, sampling its track at `seconds` unless it was last
// sampled there.
void PoseByClip(AnimatorBuffers::ClipPlay& play, float seconds, std::size_t node,
                glm::vec3& position, glm::quat& rotation) {
    const int t = play.trackOf[node];
    if (t < 0) return;
    const NodeTrack& track = play.clip->tracks[std::size_t(t)];
    AnimatorBuffers::TrackPlay& sample = play.tracks[std::size_t(t)];
    // A clip held at its end, or an animator at speed 0, samples the same time again, and a
    // track of single keys gives the same at every time. Tracks keep their own cursors, so the
    // order in which nodes sample them changes nothing.
    if (!sample.sampled || (!sample.still && !Same(sample.seconds, seconds))) {
        sample.sampled = true;
        sample.seconds = seconds;
        if (!track.rotation.empty())
            sample.rotation =
                EulerDegrees(SampleCurve(track.rotationCurve, seconds, sample.rotationAt));
        if (!track.position.empty())
            sample.position = SampleCurve(track.positionCurve, seconds, sample.positionAt);
    }
    if (!track.rotation.empty()) rotation = sample.rotation;
    if (!track.position.empty()) position = sample.position;
}

// The pose moves `amount` of the way to `to` (0: stays, 1: becomes `to`).
void MixInto(glm::vec3& position, glm::quat& rotation, const glm::vec3& toPosition,
             const glm::quat& toRotation, float amount) {
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) {
        position = toPosition;
        rotation = toRotation;
        return;
    }
    position = position + (toPosition - position) * amount;
    rotation = glm::slerp(rotation, toRotation, amount);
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

    PlanLayers();
    WritePose();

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

void Animator::PlanLayers() {
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        Layer& layer = _layers[l];
        layer.poses = Poses::Nothing;
        if (!layer.fading && (layer.weight >= 1.0f || layer.weight <= 0.0f)) {
            // Played whole or not at all, with nothing to fade from: one clip sets the nodes
            // within the mask straight over what lies below, which is what mixing would give.
            if (layer.weight <= 0.0f) continue;
            const AnimationState& state = StateOf(int(l), layer.current);
            if (state.motions.empty()) continue;
            const Blend blend = BlendOf(state);
            if (blend.towardSecond <= 0.0f) {
                layer.poses = Poses::Straight;
                layer.now = StateAt{ClipNow(int(l), layer.current, blend.first)};
                continue;
            }
        }
        layer.poses = Poses::Mixed;
        layer.now = StateNow(int(l), layer.current);
        if (layer.fading) {
            layer.before = StateNow(int(l), layer.previous);
            layer.fadeAmount = std::min(1.0f, layer.fadeTime / layer.fadeDuration);
        }
    }
}

Animator::StateAt Animator::StateNow(int layer, const Playing& playing) {
    const AnimationState& state = StateOf(layer, playing);
    StateAt at;
    if (state.motions.empty()) return at;
    const Blend blend = BlendOf(state);
    at.first = ClipNow(layer, playing, blend.first);
    if (blend.towardSecond <= 0.0f) return at;
    at.second = ClipNow(layer, playing, blend.second);
    at.towardSecond = blend.towardSecond;
    return at;
}

Animator::ClipAt Animator::ClipNow(int layer, const Playing& playing, int motion) {
    ClipPlay& play =
        _bound.clips[_layers[std::size_t(layer)].firstClip[std::size_t(playing.state)] +
                     std::size_t(motion)];
    const AnimationClip& clip = *play.clip;
    // Clips of a blend share the normalised time, so a walk and a run keep their feet in step.
    const float time = playing.time;
    return ClipAt{&play, clip.loop ? time * clip.length : std::min(time, 1.0f) * clip.length};
}

void Animator::WritePose() {
    for (PosedNode& posed : _bound.posed) {
        Transform* transform = posed.transform;
        if (!transform) continue;
        glm::vec3 position = _bound.rest.position[posed.node];
        glm::quat rotation = _bound.rest.rotation[posed.node];
        PoseNode(posed.node, position, rotation);
        // The transform keeps a rotation normalised, so what it holds is compared with what it
        // made of the last one written.
        if (posed.turned && !(posed.wrote && Same(rotation, posed.wroteRotation) &&
                              Same(transform->localRotation(), posed.heldRotation))) {
            transform->localRotation(rotation);
            posed.wrote = true;
            posed.wroteRotation = rotation;
            posed.heldRotation = transform->localRotation();
        }
        if (posed.moved && !Same(transform->localPosition(), position))
            transform->localPosition(position);
    }
}

void Animator::PoseNode(std::size_t node, glm::vec3& position, glm::quat& rotation) {
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        const Layer& layer = _layers[l];
        if (layer.poses == Poses::Nothing || (layer.masked && !_bound.masks[l][node])) continue;
        if (layer.poses == Poses::Straight) {
            PoseByClip(*layer.now.first.play, layer.now.first.seconds, node, position, rotation);
            continue;
        }
        glm::vec3 playedPosition;
        glm::quat playedRotation;
        PoseByState(layer.now, node, position, rotation, playedPosition, playedRotation);
        if (layer.fading) {
            glm::vec3 leavingPosition;
            glm::quat leavingRotation;
            PoseByState(layer.before, node, position, rotation, leavingPosition, leavingRotation);
            MixInto(leavingPosition, leavingRotation, playedPosition, playedRotation,
                    layer.fadeAmount);
            playedPosition = leavingPosition;
            playedRotation = leavingRotation;
        }
        MixInto(position, rotation, playedPosition, playedRotation, layer.weight);
    }
}

void Animator::PoseByState(const StateAt& state, std::size_t node, const glm::vec3& belowPosition,
                           const glm::quat& belowRotation, glm::vec3& outPosition,
                           glm::quat& outRotation) {
    outPosition = belowPosition;
    outRotation = belowRotation;
    if (!state.first.play) return;
    PoseByClip(*state.first.play, state.first.seconds, node, outPosition, outRotation);
    if (state.towardSecond <= 0.0f) return;
    glm::vec3 secondPosition = belowPosition;
    glm::quat secondRotation = belowRotation;
    PoseByClip(*state.second.play, state.second.seconds, node, secondPosition, secondRotation);
    MixInto(outPosition, outRotation, secondPosition, secondRotation, state.towardSecond);
}

}  // namespace engine
