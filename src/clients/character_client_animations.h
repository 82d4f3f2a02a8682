#pragma once
// A client's animation driver. It sets the walking blend "Move" and switches the animator to the
// states of the visit, fading into each over a short time so that a client never snaps from
// one pose to the next; the clips it is given on the template tell how long each exercise takes.
// While its client rides a cycle, it turns that cycle's crank in step with the pedalling clip,
// and each "stroke" of a clip stirs the water where the client swims.

#include <string>

#include "engine/animation/animator.h"
#include "engine/scene/ref.h"
#include "player/character/character_animations.h"
#include "player/character/scene_bindings.h"

namespace Game {

class PedalCrank;

class CharacterClientAnimations final : public CharacterAnimations,
                                        public engine::AnimationEventHandler {
public:
    void Describe(engine::Fields& fields) override;
    // Finds the engine's animator beside the one it drives, for the cross-fades, and reads
    // the lengths of its clips.
    void Awake() override;
    // After the animator has posed the frame: the crank of the ridden cycle follows the feet.
    void Update(float seconds) override;

    // The crank this client pedals from now on; null when it gets off.
    void Ride(PedalCrank* crank);
    void OnAnimationEvent(const std::string& name) override;

    // Switches to the state, fading over `crossFade` seconds where the animator can fade.
    void Play(const std::string& state);

    // Seconds of one play of each clip.
    float RunningAnimationClipLength() const { return Length(runningAnimationClip); }
    float JumpAnimationClipLength() const { return Length(jumpAnimationClip); }
    float TreadingWaterClipLength() const { return Length(treadingWaterClip); }
    float SwimmingClipLength() const { return Length(swimmingClip); }
    float DumbbellsAnimationClipLength() const { return Length(dumbbellsAnimationClip); }
    float WeightAnimationClipLength() const { return Length(weightAnimationClip); }
    float GolfChipAnimationClipLength() const { return Length(golfChipAnimationClip); }
    float CyclingAnimationClipLength() const { return Length(cyclingAnimationClip); }

    // Clip files under the assets folder; a clip left empty has no length.
    std::string runningAnimationClip;
    std::string jumpAnimationClip;
    std::string treadingWaterClip;
    std::string swimmingClip;
    std::string dumbbellsAnimationClip;
    std::string weightAnimationClip;
    std::string golfChipAnimationClip;
    std::string cyclingAnimationClip;
    float crossFade = 0.2f;                     // seconds
    engine::Ref<IParticleEffect> strokeEffect;  // may be left empty

private:
    float Length(const std::string& clip) const;

    engine::Animator* _engineAnimator = nullptr;
    engine::Ref<PedalCrank> _crank;
};

}  // namespace Game
