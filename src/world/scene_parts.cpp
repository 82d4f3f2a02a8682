/*
 * Holds what the game tells a scene part and passes it on to the engine behaviour beside it, when
 * there is one. The label and the effect keep their own text and play state, so these can be read
 * back even with nothing to draw them. Both cache their neighbour by the object's behaviour count.
 * The camera rig instead works every frame, moving first and aiming afterwards.
 */
#include "world/scene_parts.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/bindings/world_text.h"
#include "engine/math/rotation.h"
#include "engine/particles/particle_burst.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER_BEHAVIOUR(Game::StateAnimator, "StateAnimator")
ENGINE_REGISTER_BEHAVIOUR(Game::WorldLabel, "WorldLabel")
ENGINE_REGISTER_BEHAVIOUR(Game::SimpleEffect, "SimpleEffect")
ENGINE_REGISTER_BEHAVIOUR(Game::FollowCameraRig, "FollowCameraRig")

namespace Game {

void StateAnimator::Describe(engine::Fields& fields) {
    fields.Text("initialState", initialState);
}

// A parameter that was never set reads as false, and asking doesn't add it to the map.
bool StateAnimator::GetBool(std::string_view parameter) const {
    const auto found = _bools.find(AnimatorHash(parameter));
    return found != _bools.end() && found->second;
}

float StateAnimator::GetFloat(std::string_view parameter) const {
    const auto found = _floats.find(AnimatorHash(parameter));
    return found == _floats.end() ? 0.0f : found->second;
}

int StateAnimator::Fired(std::string_view trigger) const {
    const int32_t hash = AnimatorHash(trigger);
    int count = 0;
    // Triggers stay in the list after firing, so repeats count: two "Open" calls give 2.
    for (int32_t fired : _triggers) count += fired == hash ? 1 : 0;
    return count;
}

void WorldLabel::text(std::string value) {
    _text = std::move(value);
    if (engine::WorldText* shown = Shown()) shown->text(_text);
}

engine::WorldText* WorldLabel::Shown() {
    const std::size_t count = object().behaviours().size();
    // The count starts at SIZE_MAX, so the first call always searches. A failed search is cached
    // too, and is tried again only when the count changes.
    if (_shownFor != count) {
        _shown = object().GetBehaviour<engine::WorldText>();
        _shownFor = count;
    }
    return _shown;
}

engine::ParticleBurst* SimpleEffect::Burst() {
    const std::size_t count = object().behaviours().size();
    if (_burstFor != count) {
        _burst = object().GetBehaviour<engine::ParticleBurst>();
        _burstFor = count;
    }
    return _burst;
}

void SimpleEffect::Play() {
    // Stays true until Stop, whether or not a burst is there to play.
    _playing = true;
    ++_plays;
    if (engine::ParticleBurst* burst = Burst()) burst->Play();
}

void SimpleEffect::Stop() {
    _playing = false;
    if (engine::ParticleBurst* burst = Burst()) burst->Stop();
}

void WorldLabel::Describe(engine::Fields& fields) {
    fields.Text("text", _text);
    fields.Number("size", size).Min(0);
}

void FollowCameraRig::Describe(engine::Fields& fields) {
    fields.Number("damping", damping).Min(0);
}

void FollowCameraRig::Update(float seconds) {
    const engine::SceneObject* follow = _follow.get();
    // Without a followed object the rig neither moves nor turns, even if it has something to aim
    // at.
    if (!follow) return;
    const glm::vec3 goal = follow->transform().position() + _offset;
    // Eases by the same share each second whatever the frame rate.
    const float share = damping > 0.0f ? 1.0f - std::exp(-damping * seconds) : 1.0f;
    const glm::vec3 at = transform().position();
    transform().position(at + (goal - at) * share);
    // Aims from the position just set; using the old one would leave the view a step behind the
    // movement.
    if (const engine::SceneObject* target = _lookAt.get()) {
        const glm::vec3 direction = target->transform().position() - transform().position();
        // Within about a millimetre (1e-6 is a squared length) there is no usable direction to
        // normalize, so the last rotation stays.
        if (glm::dot(direction, direction) > 1e-6f)
            transform().rotation(glm::quatLookAtLH(glm::normalize(direction), {0, 1, 0}));
    }
}

}  // namespace Game
