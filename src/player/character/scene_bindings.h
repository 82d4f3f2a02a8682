#pragma once
// What the views ask of the scene's animation and effects: an animator driven by hashed
// names, and a particle effect to play and stop. Behaviours on the views' objects implement
// these (effect_bindings.h over the engine's animator and bursts; stand-ins in tests).

#include <cstdint>
#include <string_view>

namespace Game {

// An animation state machine driven by parameters, triggers and named states, all named by
// the hash of their name (AnimatorHash).
class IAnimator {
public:
    virtual void SetFloat(int32_t parameter, float value) = 0;
    virtual void SetBool(int32_t parameter, bool value) = 0;
    virtual void SetTrigger(int32_t parameter) = 0;
    // Takes back a trigger that no transition has spent yet.
    virtual void ResetTrigger(int32_t /*parameter*/) {}
    // Switches to the state at once, without a blend.
    virtual void Play(int32_t state) = 0;

protected:
    ~IAnimator() = default;
};

// The hash by which animators name parameters and states: 32-bit FNV-1a of the name's bytes.
int32_t AnimatorHash(std::string_view name);

// A particle effect with its child effects.
class IParticleEffect {
public:
    virtual void Play() = 0;
    // Stops emitting; particles already out live their time.
    virtual void Stop() = 0;

protected:
    ~IParticleEffect() = default;
};

}  // namespace Game
