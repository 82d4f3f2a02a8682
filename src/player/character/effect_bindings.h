#pragma once
// The engine's animator and particle bursts behind the views' interfaces. Each sits beside
// the engine behaviour that it drives, on the same object.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/behaviour.h"
#include "player/character/scene_bindings.h"

namespace engine {
struct AnimationController;
class Animator;
class ParticleBurst;
}  // namespace engine

namespace Game {

// Finds the parameter or state by the hash of its name among those of the animator's
// controller. A hash that names none of them throws std::invalid_argument, as a wrong name
// does on the animator itself.
class AnimatorBinding final : public engine::Behaviour, public IAnimator {
public:
    void SetFloat(int32_t parameter, float value) override;
    void SetBool(int32_t parameter, bool value) override;
    void SetTrigger(int32_t parameter) override;
    void ResetTrigger(int32_t parameter) override;
    // In whichever layer has the state.
    void Play(int32_t state) override;

private:
    engine::Animator& Animator() const;
    // The parameter's place in the animator's controller: the first whose name has the hash.
    std::size_t ParameterNamed(int32_t hash) const;

    // Found once: the animator beside it stays while the object lives, and each of its
    // controller's parameters is hashed once, when the controller is first seen.
    mutable engine::Animator* _animator = nullptr;
    mutable const engine::AnimationController* _hashedFor = nullptr;
    mutable std::vector<int32_t> _hashes;  // by the parameter's place
};

// Play throws the burst's pieces; Stop lets those already thrown fly out their lives, since a
// burst has nothing more to throw until it is played again.
class ParticleBurstBinding final : public engine::Behaviour, public IParticleEffect {
public:
    void Play() override;
    void Stop() override {}

private:
    engine::ParticleBurst& Burst() const;

    mutable engine::ParticleBurst* _burst = nullptr;  // found once, as the animator is
};

}  // namespace Game
