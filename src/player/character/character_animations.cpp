/*
 * Passes the characters' movement, carrying and dance requests to the animator as hashed
 * parameters and states.
 */
#include "player/character/character_animations.h"

#include "core/platform/services.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/time/random.h"

ENGINE_REGISTER_BEHAVIOUR(Game::CharacterPlayerAnimations, "CharacterPlayerAnimations")

namespace Game {

void CharacterAnimations::Describe(engine::Fields& fields) {
    Behaviour::Describe(fields);
    fields.Reference("animator", animator);
}

void CharacterAnimations::PlayMoveBlend(float value) {
    animator->SetFloat(_blendValue, value);
}

void CharacterPlayerAnimations::SwitchBlend(BlendState state) {
    // Two poses need one bool: Care gives true, and Normal gives false.
    animator->SetBool(_careParam, state == BlendState::Care);
}

void CharacterPlayerAnimations::PlayIdleness() {
    // The upper bound is excluded: with two dances the draw gives 0 or 1, both valid places in the
    // array.
    const int index = Platform::RandomNumbers().Range(0, int(_idlenessAnimations.size()));
    animator->ResetTrigger(_stopIdlenessParam);
    animator->Play(_idlenessAnimations[size_t(index)]);
}

void CharacterPlayerAnimations::StopIdleness() {
    animator->SetTrigger(_stopIdlenessParam);
}

}  // namespace Game
