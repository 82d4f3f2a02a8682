#pragma once
// What the characters' views ask of the scene's physics, animation and effects. Behaviours on
// the characters' objects implement these, so the rules and views never meet the engine's
// physics or animator directly.

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

namespace Game {

// A rigid body stepped by the physics at a fixed rate.
class IRigidbody {
public:
    // Metres per second, all three axes; the body keeps it until the physics changes it.
    virtual void velocity(glm::vec3 metresPerSecond) = 0;
    virtual glm::vec3 velocity() const = 0;
    // Moves the body there at once, without sweeping through what lies between.
    virtual void position(glm::vec3 metres) = 0;

protected:
    ~IRigidbody() = default;
};

// Told before each fixed physics step by the rigid body on the same object.
class IFixedStepListener {
public:
    virtual void FixedStep(float seconds) = 0;

protected:
    ~IFixedStepListener() = default;
};

// Told by a trigger area on the same object when a body of a watched tag crosses it.
class ITriggerReceiver {
public:
    virtual void OnTriggerEnter(const std::string& tag) = 0;
    virtual void OnTriggerExit(const std::string& tag) = 0;

protected:
    ~ITriggerReceiver() = default;
};

// An animation state machine driven by parameters, triggers and named states, all named by
// the hash of their name (AnimatorHash).
class IAnimator {
public:
    virtual void SetFloat(int32_t parameter, float value) = 0;
    virtual void SetBool(int32_t parameter, bool value) = 0;
    virtual void SetTrigger(int32_t parameter) = 0;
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
