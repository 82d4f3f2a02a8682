#include "world/scene_parts.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER_BEHAVIOUR(Game::StateAnimator, "StateAnimator")
ENGINE_REGISTER_BEHAVIOUR(Game::WorldLabel, "WorldLabel")
ENGINE_REGISTER_BEHAVIOUR(Game::ParticleBurst, "ParticleBurst")
ENGINE_REGISTER_BEHAVIOUR(Game::FollowCameraRig, "FollowCameraRig")

namespace Game {

void StateAnimator::Describe(engine::Fields& fields) {
    fields.Text("initialState", initialState);
}

void StateAnimator::SetBool(std::string_view parameter, bool value) {
    _bools[std::string(parameter)] = value;
}

void StateAnimator::SetFloat(std::string_view parameter, float value) {
    _floats[std::string(parameter)] = value;
}

void StateAnimator::SetTrigger(std::string_view trigger) {
    _triggers.emplace_back(trigger);
}

void StateAnimator::Play(std::string_view state, int) {
    _state = std::string(state);
}

bool StateAnimator::GetBool(std::string_view parameter) const {
    const auto found = _bools.find(parameter);
    return found != _bools.end() && found->second;
}

float StateAnimator::GetFloat(std::string_view parameter) const {
    const auto found = _floats.find(parameter);
    return found == _floats.end() ? 0.0f : found->second;
}

void WorldLabel::Describe(engine::Fields& fields) {
    fields.Text("text", _text);
    fields.Number("size", size).Min(0);
}

void ParticleBurst::Play(bool) {
    _playing = true;
    ++_plays;
}

void ParticleBurst::Stop(bool) {
    _playing = false;
}

void FollowCameraRig::Describe(engine::Fields& fields) {
    fields.Number("damping", damping).Min(0);
}

void FollowCameraRig::Update(float seconds) {
    const engine::SceneObject* follow = _follow.get();
    if (!follow) return;
    const glm::vec3 goal = follow->transform().position() + _offset;
    // Eases by the same share each second whatever the frame rate.
    const float share = damping > 0.0f ? 1.0f - std::exp(-damping * seconds) : 1.0f;
    const glm::vec3 at = transform().position();
    transform().position(at + (goal - at) * share);
    if (const engine::SceneObject* target = _lookAt.get()) {
        const glm::vec3 direction = target->transform().position() - transform().position();
        if (glm::dot(direction, direction) > 1e-6f)
            transform().rotation(glm::quatLookAtLH(glm::normalize(direction), {0, 1, 0}));
    }
}

}  // namespace Game
