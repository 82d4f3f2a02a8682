#pragma once
// How the world's parts move when their views tell them something: a purchase patch that
// lights up and pulses, equipment that pops in when bought, doors and lids that swing, an
// exclamation mark that bobs and shrinks away, a part that shows and hides. Each keeps what it
// is told, as the plain animator does, and eases its object towards it every frame.

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "world/scene_parts.h"

namespace engine {
class ModelRenderer;
}

namespace Game {

// "highlight" brightens the patch's model, "pulsing" makes it breathe.
class PadLook final : public StateAnimator {
public:
    void Describe(engine::Fields& fields) override;
    void Awake() override;
    void Update(float seconds) override;

    float restGlow = 0.15f;
    float litGlow = 0.7f;

private:
    engine::ModelRenderer* _model = nullptr;
    glm::vec3 _scale{1.0f};
    float _glow = 0.0f;
    float _phase = 0.0f;  // seconds into the pulse
};

// "Open" pops the part in from small; the ready state sets it full size at once.
class PopLook final : public StateAnimator {
public:
    void Describe(engine::Fields& fields) override;
    void Update(float seconds) override;

    engine::ObjectRef part;
    float duration = 0.45f;  // seconds

protected:
    void OnTrigger(int32_t trigger) override;
    void OnPlay(int32_t state) override;

private:
    float _age = -1.0f;  // seconds since the pop began; below 0 while none runs
};

// Turns the node `hinge` of the model beside it to `openTurn` (Euler degrees) on "Open"
// (trigger, bool or state) and back on "Close" (state) or a false "Open"; "Opened" jumps open.
class HingeLook final : public StateAnimator {
public:
    void Describe(engine::Fields& fields) override;
    void Start() override;
    void Update(float seconds) override;

    std::string hinge;
    glm::vec3 openTurn{0.0f, 100.0f, 0.0f};
    float speed = 5.0f;  // share of the way per second

protected:
    void OnBool(int32_t parameter, bool value) override;
    void OnTrigger(int32_t trigger) override;
    void OnPlay(int32_t state) override;

private:
    engine::ObjectRef _hinge;
    glm::quat _closed{1, 0, 0, 0};
    float _open = 0.0f;  // 0 closed, 1 open
    float _goal = 0.0f;
};

// Bobs above what is on sale; "hide" shrinks it away for good.
class MarkLook final : public StateAnimator {
public:
    void Awake() override;
    void Update(float seconds) override;

protected:
    void OnTrigger(int32_t trigger) override;

private:
    glm::vec3 _rest{0.0f};
    float _time = 0.0f;
    float _size = 1.0f;
    bool _hiding = false;
};

// "show" shows the part, "hide" hides it.
class ShowHideLook final : public StateAnimator {
public:
    void Describe(engine::Fields& fields) override;

    engine::ObjectRef part;

protected:
    void OnTrigger(int32_t trigger) override;
};

}  // namespace Game
