#pragma once
// A client getting onto a machine: from where it stood when the workout took hold of it, the
// body eases onto the spot the workout holds it at, with a little hop and a turn to the spot's
// facing, instead of appearing there from one frame to the next.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Game {

class StepOnto {
public:
    // Seconds from the first frame to standing on the spot; metres of the hop at its top.
    static constexpr float kSeconds = 0.3f;
    static constexpr float kHop = 0.18f;

    // Sets off from `position` and `rotation` towards the spot.
    void Start(glm::vec3 position, glm::quat rotation);
    // Where and which way the workout holds the body; either may change while it steps.
    void Target(glm::vec3 position) { _toPosition = position; }
    void Facing(glm::quat rotation) { _toRotation = rotation; }
    // Advances the step by `seconds`.
    void Advance(float seconds);

    bool stepping() const { return _started && _time < kSeconds; }
    glm::vec3 position() const;
    glm::quat rotation() const;

private:
    float Share() const;

    bool _started = false;
    float _time = 0.0f;
    glm::vec3 _fromPosition{0.0f};
    glm::quat _fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _toPosition{0.0f};
    glm::quat _toRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Game
