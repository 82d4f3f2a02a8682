#include "clients/character_client_animations.h"

#include "clients/pedal_crank.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "engine/bindings/world_bindings.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER_BEHAVIOUR(Game::CharacterClientAnimations, "CharacterClientAnimations")

namespace Game {
namespace {

// The animator state of the cycle workout, as the client's controller names it.
constexpr const char* kCycling = "Cycling";
// The event of a swimming clip where a hand goes into the water.
constexpr const char* kStroke = "stroke";

}  // namespace

void CharacterClientAnimations::Describe(engine::Fields& fields) {
    CharacterAnimations::Describe(fields);
    fields.Text("runningAnimationClip", runningAnimationClip);
    fields.Text("jumpAnimationClip", jumpAnimationClip);
    fields.Text("treadingWaterClip", treadingWaterClip);
    fields.Text("swimmingClip", swimmingClip);
    fields.Text("dumbbellsAnimationClip", dumbbellsAnimationClip);
    fields.Text("weightAnimationClip", weightAnimationClip);
    fields.Text("golfChipAnimationClip", golfChipAnimationClip);
    fields.Text("cyclingAnimationClip", cyclingAnimationClip);
    fields.Number("crossFade", crossFade).Min(0);
    fields.Reference("strokeEffect", strokeEffect).Optional();
}

void CharacterClientAnimations::Awake() {
    engine::SceneObject* target = animator.target().get();
    _engineAnimator = target ? target->GetBehaviour<engine::Animator>() : nullptr;
}

void CharacterClientAnimations::Update(float) {
    PedalCrank* crank = _crank.get();
    if (crank == nullptr || _engineAnimator == nullptr) return;
    // One play of the pedalling clip is one turn of the crank.
    if (_engineAnimator->currentState() == kCycling) crank->Turn(_engineAnimator->normalizedTime());
}

void CharacterClientAnimations::Ride(PedalCrank* crank) {
    _crank = crank != nullptr ? engine::Ref<PedalCrank>(*crank) : engine::Ref<PedalCrank>();
}

void CharacterClientAnimations::OnAnimationEvent(const std::string& name) {
    if (name != kStroke) return;
    if (IParticleEffect* effect = strokeEffect.get()) effect->Play();
}

void CharacterClientAnimations::Play(const std::string& state) {
    if (_engineAnimator != nullptr && crossFade > 0.0f) {
        _engineAnimator->CrossFade(state, crossFade);
        return;
    }
    animator->Play(AnimatorHash(state));
}

// Without a bound world there is no clip library: a client built by hand has clips of no length.
float CharacterClientAnimations::Length(const std::string& clip) const {
    if (clip.empty()) return 0.0f;
    engine::WorldBindings* bindings = engine::WorldBindings::Of(object().scene());
    if (bindings == nullptr) return 0.0f;
    return bindings->animations().Clip(clip).length;
}

}  // namespace Game
