#pragma once
// What the workout rules ask of a client's animations: the walking blend, a named state played
// at once, and the states of the visit by the names the client's animator gives them.

#include <memory>
#include <string>

namespace Game {

class ClientAnimations {
public:
    virtual ~ClientAnimations() = default;

    // The walking blend: the squared share of top speed, 0 at rest and 1 at full pace.
    virtual void move(float relativeSpeed) = 0;
    virtual void Play(const std::string& state) = 0;

    void SwitchToBlending() { Play("MovingBlend"); }
    void TreadmillWorkoutAnimation() { Play("Running"); }
    void CycleWorkoutAnimation() { Play("Cycling"); }
    void BarbellWorkoutFrontRaises() { Play("Front Raises"); }
    void BarbellWorkoutSumoHighPull() { Play("Sumo High Pull"); }
    void GolfWorkout() { Play("Golf Chip"); }
    void SwimmingPoolWorkoutJump() { Play("Jump Away"); }
    void SwimmingPoolWorkoutTreadingWater() { Play("Treading Water"); }
    void SwimmingPoolWorkoutSwim() { Play("Swimming"); }
};

using ClientAnimationsHandle = std::shared_ptr<ClientAnimations>;

}  // namespace Game
