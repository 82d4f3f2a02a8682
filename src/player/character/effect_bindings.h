#pragma once
// The engine's animator and particle bursts behind the views' interfaces. Each sits beside
// the engine behaviour that it drives, on the same object.

#include "engine/scene/behaviour.h"
#include "player/character/scene_bindings.h"

namespace engine {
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
    const std::string& ParameterNamed(int32_t hash) const;
};

// Play throws the burst's pieces; Stop lets those already thrown fly out their lives, since a
// burst has nothing more to throw until it is played again.
class ParticleBurstBinding final : public engine::Behaviour, public IParticleEffect {
public:
    void Play() override;
    void Stop() override {}

private:
    engine::ParticleBurst& Burst() const;
};

}  // namespace Game
