#pragma once
// Plain scene parts that fill the world's ports on their own: an animator that keeps its
// parameters and current state, a world label that holds its text, an effect that knows
// whether it plays, and a rig that carries the camera after its target. Drawing and motion
// read them; until those exist they still let a gym be authored, played and tested.

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"
#include "world/scene_ports.h"

namespace Game {

class StateAnimator final : public engine::Behaviour, public IAnimator {
public:
    void Describe(engine::Fields& fields) override;

    void SetBool(std::string_view parameter, bool value) override;
    void SetFloat(std::string_view parameter, float value) override;
    void SetTrigger(std::string_view trigger) override;
    void Play(std::string_view state, int layer) override;

    bool GetBool(std::string_view parameter) const;
    float GetFloat(std::string_view parameter) const;
    const std::string& state() const { return _state; }
    // Every trigger fired, oldest first.
    const std::vector<std::string>& triggers() const { return _triggers; }

    void Awake() override { _state = initialState; }

    std::string initialState = "Idle";

private:

    std::map<std::string, bool, std::less<>> _bools;
    std::map<std::string, float, std::less<>> _floats;
    std::vector<std::string> _triggers;
    std::string _state;
};

class WorldLabel final : public engine::Behaviour, public ITextLabel {
public:
    void Describe(engine::Fields& fields) override;
    void text(std::string value) override { _text = std::move(value); }
    const std::string& text() const override { return _text; }

    float size = 0.5f;  // letter height, metres

private:
    std::string _text;
};

class ParticleBurst final : public engine::Behaviour, public IParticleEffect {
public:
    void Play(bool withChildren) override;
    void Stop(bool withChildren) override;
    bool playing() const { return _playing; }
    int plays() const { return _plays; }

private:
    bool _playing = false;
    int _plays = 0;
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
    glm::vec3 offset() const { return _offset; }

    float damping = 8.0f;  // per second; 0 jumps straight there

private:
    engine::ObjectRef _follow;
    engine::ObjectRef _lookAt;
    glm::vec3 _offset{0.0f, 12.0f, -9.0f};
};

}  // namespace Game
