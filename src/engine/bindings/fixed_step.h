#pragma once
// For behaviours that act on the physics world at its own pace: the game sets a body's velocity
// here rather than in Update, so that a run is the same at any frame rate. Called on every
// behaviour of an object active in the hierarchy, in hierarchy order, once per physics step and
// just before it.

namespace engine {

class FixedStepHandler {
public:
    virtual ~FixedStepHandler() = default;
    virtual void FixedStep(float stepSeconds) = 0;
};

}  // namespace engine
