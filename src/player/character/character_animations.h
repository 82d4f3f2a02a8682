#pragma once
// The animation scripts of the characters. The base drives the walk blend, shared by the
// player, the clients and the assistants; the player's adds the carrying pose and two dances.

#include <array>
#include <cstdint>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "player/character/scene_bindings.h"

namespace Game {

// The carrying pose.
enum class BlendState : int32_t { Normal = 0, Care = 1 };

class CharacterAnimations : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override;

    // The walk blend: 0 at rest, 1 at full speed, passed on unchanged.
    void PlayMoveBlend(float value);

    engine::Ref<IAnimator> animator;

protected:
    CharacterAnimations() = default;

    const int32_t _blendValue = AnimatorHash("Move");
};

class CharacterPlayerAnimations final : public CharacterAnimations {
public:
    // "CarryingItems" is on in the carrying pose.
    void SwitchBlend(BlendState state);
    // Switches at once to one of the two dances, drawn with equal chance. A stop left over
    // from an earlier walk is taken back first, or it would end the dance at once.
    void PlayIdleness();
    // Ends a dance through the animator's "stopIdleness" trigger.
    void StopIdleness();

private:
    const int32_t _careParam = AnimatorHash("CarryingItems");
    const int32_t _stopIdlenessParam = AnimatorHash("stopIdleness");
    const std::array<int32_t, 2> _idlenessAnimations{AnimatorHash("Chicken Dance"),
                                                     AnimatorHash("Wave Hip Hop Dance")};
};

}  // namespace Game
