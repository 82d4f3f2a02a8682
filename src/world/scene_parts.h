#pragma once
// Plain scene parts that fill the scene's ports on their own: an animator that keeps its
// parameters and current state, a world label that holds its text, an effect that knows
// whether it plays, and a rig that carries the camera after its target. Drawing and motion
// read them; they let a gym be authored, played and tested headless.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "world/scene_ports.h"

namespace engine {
class ParticleBurst;
class WorldText;
}  // namespace engine

namespace Game {

// Keeps what it is told; the looks below derive from it and also move their objects.
class StateAnimator : public engine::Behaviour, public IAnimator {
public:
    void Describe(engine::Fields& fields) override;
    void Awake() override { _state = AnimatorHash(initialState); }

    void SetFloat(int32_t parameter, float value) override { _floats[parameter] = value; }
    void SetBool(int32_t parameter, bool value) override {
        _bools[parameter] = value;
        OnBool(parameter, value);
    }
    void SetTrigger(int32_t parameter) override {
        _triggers.push_back(parameter);
        OnTrigger(parameter);
    }
    void Play(int32_t state) override {
        _state = state;
        OnPlay(state);
    }

    bool GetBool(std::string_view parameter) const;
    float GetFloat(std::string_view parameter) const;
    bool IsInState(std::string_view state) const { return _state == AnimatorHash(state); }
    // How often the trigger has fired.
    int Fired(std::string_view trigger) const;

    std::string initialState = "Idle";

protected:
    virtual void OnBool(int32_t /*parameter*/, bool /*value*/) {}
    virtual void OnTrigger(int32_t /*trigger*/) {}
    virtual void OnPlay(int32_t /*state*/) {}

private:
    std::map<int32_t, bool> _bools;
    std::map<int32_t, float> _floats;
    std::vector<int32_t> _triggers;
    int32_t _state = 0;
};

// Holds its text and shows it through the world text beside it, when there is one.
class WorldLabel final : public engine::Behaviour, public ITextLabel {
public:
    void Describe(engine::Fields& fields) override;
    void Awake() override { text(_text); }
    void text(std::string value) override;
    const std::string& text() const override { return _text; }

    float size = 0.5f;  // letter height, metres

private:
    // The world text beside it, found as it wakes and again only once its object has gained
    // behaviours.
    engine::WorldText* Shown();

    std::string _text;
    engine::WorldText* _shown = nullptr;
    std::size_t _shownFor = SIZE_MAX;  // how many behaviours the object had when it was found
};

// Knows whether it plays, and throws the pieces of the particle burst beside it, if any.
class SimpleEffect final : public engine::Behaviour, public IParticleEffect {
public:
    void Awake() override { Burst(); }
    void Play() override;
    void Stop() override;
    bool playing() const { return _playing; }
    int plays() const { return _plays; }

private:
    // The burst beside it, found as it wakes and again only once its object has gained
    // behaviours (an object never loses one while it lives).
    engine::ParticleBurst* Burst();

    bool _playing = false;
    int _plays = 0;
    engine::ParticleBurst* _burst = nullptr;
    std::size_t _burstFor = SIZE_MAX;  // how many behaviours the object had when it was found
};

// Carries its own object (the camera) to the followed object plus the offset, easing towards
// it, and turns it towards the aimed-at object.
class FollowCameraRig final : public engine::Behaviour, public ICameraRig {
public:
    void Describe(engine::Fields& fields) override;
    void Update(float seconds) override;

    void followTarget(engine::ObjectRef target) override { _follow = target; }
    void lookAtTarget(engine::ObjectRef target) override { _lookAt = target; }
    void followOffset(glm::vec3 offset) override { _offset = offset; }
    const engine::ObjectRef& followed() const { return _follow; }
    const engine::ObjectRef& lookedAt() const { return _lookAt; }
    glm::vec3 offset() const { return _offset; }

    float damping = 8.0f;  // per second; 0 jumps straight there

private:
    engine::ObjectRef _follow;
    engine::ObjectRef _lookAt;
    glm::vec3 _offset{0.0f, 12.0f, -9.0f};
};

}  // namespace Game
