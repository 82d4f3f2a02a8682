/*
 * Turns a controller into playable state for one object: stored parameter values, layers with
 * their current state, and clip tracks matched to model nodes. The work has two stages, because
 * loading depends on the controller alone while binding also needs the model that the object's
 * renderer holds, so Load must come before Bind. The clips of all layers lie in one flat list,
 * ordered by layer, state and motion, and the loops that count, reserve and fill it must keep that
 * order. _model is set when a binding has finished and is null otherwise, which also decides
 * whether the buffers go back to the library. The setters and getters check a name or index
 * against the controller before they touch the stored floats.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_library.h"
#include "engine/assets/asset_error.h"
#include "engine/bindings/model_renderer.h"
#include "engine/bindings/world_bindings.h"
#include "engine/math/rotation.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Words for the error messages of both Parameter overloads. The switch has no default, so the
// return after it covers a value outside the enum.
const char* KindName(ParameterKind kind) {
    switch (kind) {
        case ParameterKind::Float:
            return "float";
        case ParameterKind::Bool:
            return "bool";
        case ParameterKind::Trigger:
            return "trigger";
        case ParameterKind::Int:
            return "integer";
    }
    return "parameter";
}

}  // namespace

void Animator::Describe(Fields& fields) {
    Behaviour::Describe(fields);
    fields.Text("controller", _controllerPath);
    // The same floor that the speed setter keeps.
    fields.Number("speed", _speed).Min(0);
}

void Animator::Awake() {
    Load();
}

// Binding waits until here, so a ModelRenderer added after the animator woke is still found. If
// there is none by now, Bind throws.
void Animator::Start() {
    Bind();
}

// Before waking the path is just stored, for Awake to read; between waking and starting it is
// loaded, and Start binds it. If Load throws, the new path stays set but the animator has no
// controller, layers or parameters.
void Animator::controllerPath(std::string path) {
    _controllerPath = std::move(path);
    if (!awake()) return;
    Load();
    if (started()) Bind();
}

// Followers come off first, while they still lie at the addresses that the transforms were given;
// moving the buffers away comes after. Without a finished binding nothing is given back, and
// clearing _model keeps a second call from giving the buffers twice.
void Animator::OnDestroy() {
    Unfollow();
    // The buffers go back with their room, for the next animator of this controller and model.
    if (!_controller || !_model) return;
    if (WorldBindings* bindings = WorldBindings::Of(scene()))
        bindings->animations().GiveBack(*_controller, *_model, std::move(_bound));
    _model = nullptr;
}

// Everything that depends on the old controller is cleared before anything can throw. An empty
// path or a failed read therefore leaves zero layers and parameters, and later calls that name one
// throw instead of using stale indices.
void Animator::Load() {
    _controller = nullptr;
    _values.clear();
    _layers.clear();
    _entered.clear();
    _model = nullptr;
    if (_controllerPath.empty()) return;
    AnimationLibrary& library = WorldBindings::Require(scene(), "Animator").animations();
    try {
        _controller = &library.Controller(_controllerPath);
    } catch (const AssetError& error) {
        // Puts the object's path in front, since the library's message knows the controller file
        // but not which object asked for it.
        throw AssetError(fmt::format("{} Animator.controller: {}", object().path(), error.what()));
    }
    _values.assign(_controller->parameters.size(), 0.0f);
    std::size_t clips = 0;
    std::size_t events = 0;  // the most a frame passes, each clip played through once a layer
    for (const AnimationLayer& authored : _controller->layers) {
        Layer layer;
        layer.current.state = authored.defaultState;
        layer.weight = authored.weight;
        layer.masked = !authored.mask.empty();
        // The largest event count among the layer's clips, not their sum. A layer whose clips have
        // 2 and 3 events adds 3, and a second layer with at most 1 brings the total to 4.
        std::size_t layerEvents = 0;
        for (const AnimationState& state : authored.states) {
            // Taken before the state's motions are added, so it is the index of its first clip.
            // States with 1, 3 and 1 motions get 0, 1 and 4, and the next layer goes on from 5.
            layer.firstClip.push_back(clips);
            clips += state.motions.size();
            for (const AnimationMotion& motion : state.motions)
                layerEvents = std::max(layerEvents, motion.clip->events.size());
        }
        events += layerEvents;
        _layers.push_back(std::move(layer));
    }
    // Room kept for what a frame gathers, so that not even an animator's first events, states
    // entered or handlers told allocate in a frame: all that depends on the controller alone is
    // made here, as the animator wakes.
    _events.reserve(events);
    _entered.reserve(2 * _layers.size());
    _enteredSpare.reserve(2 * _layers.size());
    GatherHandlers();
    Prepare(library);
}

void Animator::Prepare(AnimationLibrary& library) {
    // Behaviours are only ever added after the others, so the first renderer stays the first.
    if (!_renderer) _renderer = object().GetBehaviour<ModelRenderer>();
    const Model* model = _renderer ? _renderer->model() : nullptr;
    // Without a model the flag stays false, so Bind can try again later. Once it is true, a change
    // of controller keeps the buffers this animator already has, and Bind resizes them to fit.
    if (_boundBefore || !model) return;
    _boundBefore = true;
    if (library.TakeBack(*_controller, *model, _bound)) return;
    // None like it has gone yet: room for what binding fills, made now rather than in the frame
    // that binds.
    const std::size_t count = model->nodes.size();
    AnimatorBuffers& bound = _bound;
    bound.rest.position.reserve(count);
    bound.rest.rotation.reserve(count);
    bound.turned.reserve(count);
    bound.moved.reserve(count);
    bound.posed.reserve(count);
    bound.masks.resize(_controller->layers.size());
    for (std::vector<bool>& mask : bound.masks) mask.reserve(count);
    std::size_t clips = 0;
    for (const AnimationLayer& authored : _controller->layers)
        for (const AnimationState& state : authored.states) clips += state.motions.size();
    // Sized here as well as in Bind: when the count is the same there, its resize keeps these
    // elements and the room reserved in their vectors.
    bound.clips.resize(clips);
    std::size_t next = 0;
    for (const AnimationLayer& authored : _controller->layers)
        for (const AnimationState& state : authored.states)
            for (const AnimationMotion& motion : state.motions) {
                bound.clips[next].tracks.reserve(motion.clip->tracks.size());
                bound.clips[next++].trackOf.reserve(count);
            }
}

// Safe to repeat, since a null transform is skipped, whether cleared here or by the node's
// destruction. It must run before the posed list is cleared or moved, or the transforms would keep
// references to followers that are gone.
void Animator::Unfollow() {
    for (PosedNode& posed : _bound.posed) {
        if (posed.transform) posed.transform->RemoveFollower(posed);
        posed.transform = nullptr;
    }
}

void Animator::Bind() {
    // Comes before the early returns, so an animator that has lost its controller or model lets go
    // of the old nodes too.
    Unfollow();
    // Stays null until the last line, so a binding that throws or returns early doesn't count as
    // finished.
    _model = nullptr;
    if (!_controller) return;
    if (!_renderer) _renderer = object().GetBehaviour<ModelRenderer>();
    const ModelRenderer* renderer = _renderer;
    if (!renderer)
        throw std::logic_error(object().path() + ": an Animator needs a ModelRenderer beside it");
    const Model* model = renderer->model();
    if (!model) return;
    // Where the renderer had no model yet as the animator woke.
    if (!_boundBefore) Prepare(WorldBindings::Require(scene(), "Animator").animations());

    // Everything below refills what the buffers hold, in the room they already have.
    AnimatorBuffers& bound = _bound;
    const std::size_t count = model->nodes.size();
    bound.rest.position.clear();
    bound.rest.rotation.clear();
    for (std::size_t i = 0; i < count; ++i) {
        bound.rest.position.push_back(model->nodes[i].transform.position);
        bound.rest.rotation.push_back(model->nodes[i].transform.rotation);
    }
    std::vector<bool>& turned = bound.turned;  // by some clip
    std::vector<bool>& moved = bound.moved;
    turned.assign(count, false);
    moved.assign(count, false);
    // Sized again because the controller may have changed since the buffers were prepared or last
    // filled.
    bound.masks.resize(_controller->layers.size());
    std::size_t clips = 0;
    for (const AnimationLayer& authored : _controller->layers)
        for (const AnimationState& state : authored.states) clips += state.motions.size();
    bound.clips.resize(clips);
    std::size_t next = 0;
    for (std::size_t l = 0; l < _controller->layers.size(); ++l) {
        const AnimationLayer& authored = _controller->layers[l];
        std::vector<bool>& mask = bound.masks[l];
        // A layer without a mask poses the whole model, so all its entries start true; with a mask
        // they start false and the branch is marked below.
        mask.assign(count, authored.mask.empty());
        if (!authored.mask.empty()) {
            const int top = model->find(authored.mask);
            if (top < 0)
                throw AssetError(
                    fmt::format("{}: layers[{}].mask: the model \"{}\" has no node \"{}\"",
                                _controller->file, l, model->name, authored.mask));
            // Parents come before their children, so one pass marks the whole branch.
            for (std::size_t i = 0; i < count; ++i) {
                // With parents -1, 0, 1, 0 and top 1, the marks come out false, true, true, false:
                // node 2 takes its mark from node 1, already decided.
                const int parent = model->nodes[i].parent;
                mask[i] = int(i) == top || (parent >= 0 && mask[std::size_t(parent)]);
            }
        }
        for (const AnimationState& state : authored.states) {
            for (const AnimationMotion& motion : state.motions) {
                ClipPlay& play = bound.clips[next++];
                play.clip = motion.clip;
                play.tracks.clear();
                play.trackOf.assign(count, -1);
                for (const NodeTrack& track : motion.clip->tracks) {
                    const int node = model->find(track.node);
                    if (node < 0)
                        throw AssetError(
                            fmt::format("{}: nodes.{}: the model \"{}\" has no such node",
                                        motion.clip->file, track.node, model->name));
                    // The index the track is about to get, so this has to come before the
                    // push_back.
                    play.trackOf[std::size_t(node)] = int(play.tracks.size());
                    // A channel is held if it has no keys or a single key time. Both channels must
                    // be held for the track to count as still: one rotation key and no position
                    // keys is still, but two position key times make it move.
                    const auto held = [](const std::vector<Keyframe>& keys, const KeyCurve& curve) {
                        return keys.empty() || curve.times.size() == 1;
                    };
                    // A fresh entry, so samples and cursors left in reused buffers are not carried
                    // over to this binding.
                    play.tracks.push_back(
                        TrackPlay{node, held(track.rotation, track.rotationCurve) &&
                                            held(track.position, track.positionCurve)});
                    // Gathered over all layers and states, and apart for the two channels, as a
                    // track may have keys for one and none for the other.
                    if (!track.rotation.empty()) turned[std::size_t(node)] = true;
                    if (!track.position.empty()) moved[std::size_t(node)] = true;
                }
            }
        }
    }
    bound.posed.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (turned[i] || moved[i]) bound.posed.emplace_back(i, turned[i], moved[i]);
    }
    // Each posed node's transform, found once: the renderer's node as it is now (null for one
    // destroyed already), followed until it is destroyed or the animator binds again. The list
    // is whole by now, so no follower moves in memory while it is on its node.
    for (PosedNode& posed : bound.posed) {
        SceneObject* node = renderer->node(posed.node);
        if (!node) continue;
        posed.transform = &node->transform();
        posed.transform->AddFollower(posed);
    }
    GatherHandlers();
    _model = model;
}

// Checks the controller, then the name, then the kind. The index returned fits _values, which Load
// sizes to the parameter list.
int Animator::Parameter(std::string_view name, ParameterKind kind) const {
    if (!_controller)
        throw std::invalid_argument(fmt::format(
            "{}: the Animator has no controller, so no parameter \"{}\"", object().path(), name));
    const int index = _controller->find(std::string(name));
    if (index < 0)
        throw std::invalid_argument(
            fmt::format("{}: no animation parameter \"{}\"", _controller->file, name));
    const ParameterKind actual = _controller->parameters[std::size_t(index)].kind;
    if (actual != kind)
        throw std::invalid_argument(fmt::format("{}: the parameter \"{}\" is a {}, not a {}",
                                                _controller->file, name, KindName(actual),
                                                KindName(kind)));
    return index;
}

// The index is unsigned, so a negative number converted to it becomes huge and fails the range
// check.
std::size_t Animator::Parameter(std::size_t index, ParameterKind kind) const {
    if (!_controller)
        throw std::invalid_argument(fmt::format(
            "{}: the Animator has no controller, so no parameter {}", object().path(), index));
    if (index >= _controller->parameters.size())
        throw std::invalid_argument(
            fmt::format("{}: no animation parameter {}", _controller->file, index));
    const AnimationParameter& parameter = _controller->parameters[index];
    if (parameter.kind != kind)
        throw std::invalid_argument(fmt::format("{}: the parameter \"{}\" is a {}, not a {}",
                                                _controller->file, parameter.name,
                                                KindName(parameter.kind), KindName(kind)));
    return index;
}

void Animator::SetFloat(std::size_t parameter, float value) {
    _values[Parameter(parameter, ParameterKind::Float)] = value;
}
void Animator::SetBool(std::size_t parameter, bool value) {
    _values[Parameter(parameter, ParameterKind::Bool)] = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::size_t parameter) {
    _values[Parameter(parameter, ParameterKind::Trigger)] = 1.0f;
}
void Animator::ResetTrigger(std::size_t parameter) {
    _values[Parameter(parameter, ParameterKind::Trigger)] = 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    _values[std::size_t(Parameter(name, ParameterKind::Float))] = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    _values[std::size_t(Parameter(name, ParameterKind::Bool))] = value ? 1.0f : 0.0f;
}
// Kept as a float like the other kinds; whole numbers up to 16777216 either side of zero come back
// exactly from GetInteger.
void Animator::SetInteger(std::string_view name, int value) {
    _values[std::size_t(Parameter(name, ParameterKind::Int))] = float(value);
}
void Animator::SetTrigger(std::string_view name) {
    _values[std::size_t(Parameter(name, ParameterKind::Trigger))] = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    _values[std::size_t(Parameter(name, ParameterKind::Trigger))] = 0.0f;
}
float Animator::GetFloat(std::string_view name) const {
    return _values[std::size_t(Parameter(name, ParameterKind::Float))];
}
bool Animator::GetBool(std::string_view name) const {
    return _values[std::size_t(Parameter(name, ParameterKind::Bool))] != 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    return int(_values[std::size_t(Parameter(name, ParameterKind::Int))]);
}
bool Animator::GetTrigger(std::string_view name) const {
    return _values[std::size_t(Parameter(name, ParameterKind::Trigger))] != 0.0f;
}

// Shares the const overload's range check. Casting const away is sound because this overload is
// called on a non-const animator.
Animator::Layer& Animator::LayerAt(int layer) {
    return const_cast<Layer&>(static_cast<const Animator*>(this)->LayerAt(layer));
}

const Animator::Layer& Animator::LayerAt(int layer) const {
    if (layer < 0 || std::size_t(layer) >= _layers.size())
        throw std::out_of_range(fmt::format("{}: no animation layer {} (it has {})",
                                            object().path(), layer, _layers.size()));
    return _layers[std::size_t(layer)];
}

// Checks nothing itself: callers pass a layer that LayerAt has accepted.
const AnimationState& Animator::StateOf(int layer, const Playing& playing) const {
    return _controller->layers[std::size_t(layer)].states[std::size_t(playing.state)];
}

int Animator::StateIndex(std::string_view state, int layer) const {
    // Called for its range check alone. With no controller there are no layers, so this throws
    // before _controller is dereferenced below.
    LayerAt(layer);
    const int index = _controller->layers[std::size_t(layer)].find(std::string(state));
    if (index < 0)
        throw std::invalid_argument(
            fmt::format("{}: no state \"{}\" in layer {}", _controller->file, state, layer));
    return index;
}

// The name and layer are checked before StartState runs, so a wrong one throws and leaves the
// layer playing as it was.
void Animator::Play(std::string_view state, int layer) {
    StartState(layer, StateIndex(state, layer), 0.0f);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer) {
    StartState(layer, StateIndex(state, layer), seconds);
}

const std::string& Animator::currentState(int layer) const {
    return StateOf(layer, LayerAt(layer).current).name;
}

float Animator::normalizedTime(int layer) const {
    return LayerAt(layer).current.time;
}

bool Animator::inTransition(int layer) const {
    return LayerAt(layer).fading;
}

// 0.1 seconds into a fade of 0.4 gives 0.25; the cap holds the result at 1 if the time has run
// past the duration.
float Animator::fade(int layer) const {
    const Layer& at = LayerAt(layer);
    return at.fading ? std::min(1.0f, at.fadeTime / at.fadeDuration) : 1.0f;
}

std::vector<float> Animator::motionWeights(int layer) const {
    const AnimationState& state = StateOf(layer, LayerAt(layer).current);
    std::vector<float> weights(state.motions.size(), 0.0f);
    // A state without motions has nothing to blend, and indexing the empty list below would be out
    // of bounds.
    if (weights.empty()) return weights;
    const Blend blend = BlendOf(state);
    // Added rather than assigned, since first and second may be the same clip, whose shares must
    // then sum to 1. With three clips, first 1, second 2 and 0.25 towards the second, the weights
    // are 0, 0.75 and 0.25.
    weights[std::size_t(blend.first)] += 1.0f - blend.towardSecond;
    weights[std::size_t(blend.second)] += blend.towardSecond;
    return weights;
}

int Animator::layerCount() const {
    return int(_layers.size());
}

float Animator::layerWeight(int layer) const {
    return LayerAt(layer).weight;
}

void Animator::layerWeight(int layer, float weight) {
    LayerAt(layer).weight = std::clamp(weight, 0.0f, 1.0f);
}

}  // namespace engine
