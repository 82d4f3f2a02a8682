/*
 * Translates name hashes into the engine animator's own terms and forwards the calls. The setters
 * turn a hash into the parameter's place in the controller, and Play turns it into a state name
 * and a layer. The engine behaviours are looked up on the same object at first use; a missing one
 * or an unknown hash throws.
 */
#include "player/character/effect_bindings.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/particles/particle_burst.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER_BEHAVIOUR(Game::AnimatorBinding, "AnimatorBinding")
ENGINE_REGISTER_BEHAVIOUR(Game::ParticleBurstBinding, "ParticleBurstBinding")

namespace Game {

engine::Animator& AnimatorBinding::Animator() const {
    if (!_animator) _animator = object().GetBehaviour<engine::Animator>();
    // The controller is checked on each call, not only when the animator is found, as the callers
    // here dereference it without a check.
    if (!_animator || !_animator->controller())
        throw std::logic_error(object().path() +
                               ": AnimatorBinding needs an Animator with a "
                               "controller beside it");
    return *_animator;
}

std::size_t AnimatorBinding::ParameterNamed(int32_t hash) const {
    const engine::AnimationController* controller = Animator().controller();
    // The table belongs to one controller. When the animator has another, the names are hashed
    // afresh, or an old place could pick the wrong parameter.
    if (controller != _hashedFor) {
        _hashes.clear();
        for (const engine::AnimationParameter& parameter : controller->parameters)
            _hashes.push_back(AnimatorHash(parameter.name));
        _hashedFor = controller;
    }
    // With parameters Move, CarryingItems and stopIdleness in that order, the hash of stopIdleness
    // gives 2.
    for (std::size_t i = 0; i < _hashes.size(); ++i)
        if (_hashes[i] == hash) return i;
    throw std::invalid_argument(
        fmt::format("{}: the animator has no parameter of hash {}", object().path(), hash));
}

void AnimatorBinding::SetFloat(int32_t parameter, float value) {
    Animator().SetFloat(ParameterNamed(parameter), value);
}

void AnimatorBinding::SetBool(int32_t parameter, bool value) {
    Animator().SetBool(ParameterNamed(parameter), value);
}

void AnimatorBinding::SetTrigger(int32_t parameter) {
    Animator().SetTrigger(ParameterNamed(parameter));
}

void AnimatorBinding::ResetTrigger(int32_t parameter) {
    Animator().ResetTrigger(ParameterNamed(parameter));
}

void AnimatorBinding::Play(int32_t state) {
    engine::Animator& animator = Animator();
    const std::vector<engine::AnimationLayer>& layers = animator.controller()->layers;
    // Layers are searched from 0 upwards, so a state name present in two layers plays in the
    // lower-numbered one.
    for (size_t layer = 0; layer < layers.size(); ++layer)
        for (const engine::AnimationState& candidate : layers[layer].states)
            if (AnimatorHash(candidate.name) == state) {
                animator.Play(candidate.name, int(layer));
                return;
            }
    throw std::invalid_argument(
        fmt::format("{}: the animator has no state of hash {}", object().path(), state));
}

engine::ParticleBurst& ParticleBurstBinding::Burst() const {
    // A failed search leaves _burst null, so a later call searches again.
    if (!_burst) _burst = object().GetBehaviour<engine::ParticleBurst>();
    if (!_burst)
        throw std::logic_error(object().path() +
                               ": ParticleBurstBinding needs a ParticleBurst beside it");
    return *_burst;
}

void ParticleBurstBinding::Play() {
    Burst().Play();
}

}  // namespace Game
