/*
 * Turns animator calls into motion on scene objects. Names reach the hooks as hashes; most hooks
 * only record a goal, an age or a flag, and Update then moves the object a little each frame from
 * that record. PadLook instead polls the stored bools, and ShowHideLook acts at once and needs no
 * Update. Resting poses are read in Awake or Start, before motion changes them, and each frame's
 * pose is built from that rest, so offsets never pile up.
 */
#include "world/scene_looks.h"

#include <algorithm>
#include <cmath>

#include "engine/bindings/model_renderer.h"
#include "engine/math/rotation.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER_BEHAVIOUR(Game::PadLook, "PadLook")
ENGINE_REGISTER_BEHAVIOUR(Game::PopLook, "PopLook")
ENGINE_REGISTER_BEHAVIOUR(Game::HingeLook, "HingeLook")
ENGINE_REGISTER_BEHAVIOUR(Game::MarkLook, "MarkLook")
ENGINE_REGISTER_BEHAVIOUR(Game::ShowHideLook, "ShowHideLook")

namespace Game {
namespace {

const int32_t kHighlight = AnimatorHash("highlight");
const int32_t kPulsing = AnimatorHash("pulsing");
// HingeLook compares this one hash with a bool parameter, a trigger and a state alike.
const int32_t kOpenTrigger = AnimatorHash("Open");
const int32_t kReady = AnimatorHash("ActivePoint-Active");
const int32_t kOpened = AnimatorHash("Opened");
const int32_t kClose = AnimatorHash("Close");
const int32_t kHide = AnimatorHash("hide");
const int32_t kShow = AnimatorHash("show");

// The share of the way to cover this frame, at `rate` per second, whatever the frame rate.
float Ease(float rate, float seconds) {
    // At rate 10, one 0.1 s frame covers 1 - e^-1, about 0.63. Two 0.05 s frames cover 0.39 and
    // then 0.39 of what is left, again 0.63.
    return 1.0f - std::exp(-rate * seconds);
}

}  // namespace

void PadLook::Describe(engine::Fields& fields) {
    StateAnimator::Describe(fields);
    fields.Number("restGlow", restGlow).Min(0);
    fields.Number("litGlow", litGlow).Min(0);
}

void PadLook::Awake() {
    StateAnimator::Awake();
    _model = object().GetBehaviour<engine::ModelRenderer>();
    _scale = transform().localScale();
    _glow = restGlow;
}

void PadLook::Update(float seconds) {
    const bool pulsing = GetBool("pulsing");
    // The || binds before the ?:, so pulsing alone also lights the pad.
    const float goal = GetBool("highlight") || pulsing ? litGlow : restGlow;
    _glow += (goal - _glow) * Ease(10.0f, seconds);
    // Going back to 0 makes the next pulse start from rest size instead of mid-swing.
    _phase = pulsing ? _phase + seconds : 0.0f;
    // The beat swings the scale by 6% either way, 2.5 times a second. The glow takes only the
    // upper half, adding at most 0.06 * 4 = 0.24.
    const float beat = pulsing ? 0.06f * std::sin(_phase * 2.0f * 3.14159265f * 2.5f) : 0.0f;
    if (_model) _model->glow(_glow + std::max(beat, 0.0f) * 4.0f);
    transform().localScale(_scale * (1.0f + beat));
}

void PopLook::Describe(engine::Fields& fields) {
    StateAnimator::Describe(fields);
    fields.Reference("part", part);
    fields.Number("duration", duration).Min(0.01);
}

void PopLook::OnTrigger(int32_t trigger) {
    // An age of 0 lets Update run; a second trigger during a pop starts it over.
    if (trigger == kOpenTrigger) _age = 0.0f;
}

void PopLook::OnPlay(int32_t state) {
    if (state != kReady) return;
    // Ends a running pop first, or the next Update would overwrite the full size set here.
    _age = -1.0f;
    if (engine::SceneObject* shown = part.get()) shown->transform().localScale(glm::vec3(1.0f));
}

void PopLook::Update(float seconds) {
    if (_age < 0.0f) return;
    _age += seconds;
    // Clamped to 1 so a long frame can't run past the end of the curve. The size is 0.1 at t = 0,
    // about 1.12 at t = 0.4 and 1 at t = 1, where the cosine is zero, so the pop ends without a
    // jump.
    const float t = std::min(_age / duration, 1.0f);
    // Grows past its size, then settles back: an overshoot that dies away.
    const float size = 1.0f - std::cos(t * 3.14159265f * 2.5f) * std::exp(-5.0f * t) * 0.9f;
    if (engine::SceneObject* shown = part.get()) shown->transform().localScale(glm::vec3(size));
    if (t >= 1.0f) _age = -1.0f;
}

void HingeLook::Describe(engine::Fields& fields) {
    StateAnimator::Describe(fields);
    fields.Text("hinge", hinge);
    fields.Vector("openTurn", openTurn);
    fields.Number("speed", speed).Min(0.01);
}

void HingeLook::Start() {
    // The model's nodes exist once it has woken.
    if (const auto* model = object().GetBehaviour<engine::ModelRenderer>())
        if (engine::SceneObject* node = model->node(hinge)) _hinge = engine::ObjectRef(*node);
    // The rotation found here counts as closed; every later turn is measured from it.
    if (engine::SceneObject* turned = _hinge.get()) _closed = turned->transform().localRotation();
}

void HingeLook::OnBool(int32_t parameter, bool value) {
    if (parameter == kOpenTrigger) _goal = value ? 1.0f : 0.0f;
}

void HingeLook::OnTrigger(int32_t trigger) {
    if (trigger == kOpenTrigger) _goal = 1.0f;
}

void HingeLook::OnPlay(int32_t state) {
    if (state == kOpenTrigger) _goal = 1.0f;
    if (state == kClose) _goal = 0.0f;
    // Setting both values leaves nothing to ease, so the hinge stands open on the next Update.
    if (state == kOpened) _goal = _open = 1.0f;
}

void HingeLook::Update(float seconds) {
    // Covers a share of the remaining way, so a goal changed mid-swing turns the hinge back from
    // where it is.
    _open += (_goal - _open) * Ease(speed, seconds);
    if (engine::SceneObject* turned = _hinge.get())
        turned->transform().localRotation(
            _closed * glm::slerp(glm::quat(1, 0, 0, 0), engine::EulerDegrees(openTurn), _open));
}

void MarkLook::Awake() {
    StateAnimator::Awake();
    _rest = transform().localPosition();
}

void MarkLook::OnTrigger(int32_t trigger) {
    // Nothing clears this flag, so later triggers can't bring the mark back.
    if (trigger == kHide) _hiding = true;
}

void MarkLook::Update(float seconds) {
    _time += seconds;
    if (_hiding) {
        // From full size at 4 per second, the shrink takes a quarter of a second; then the whole
        // object is switched off.
        _size = std::max(0.0f, _size - seconds * 4.0f);
        if (_size <= 0.0f) object().SetActive(false);
    }
    transform().localPosition(_rest + glm::vec3(0.0f, 0.12f * std::sin(_time * 3.0f), 0.0f));
    transform().localScale(glm::vec3(_size));
}

void ShowHideLook::Describe(engine::Fields& fields) {
    StateAnimator::Describe(fields);
    fields.Reference("part", part);
}

void ShowHideLook::OnTrigger(int32_t trigger) {
    if (trigger == kShow) ShowObject(part, true);
    if (trigger == kHide) ShowObject(part, false);
}

}  // namespace Game
