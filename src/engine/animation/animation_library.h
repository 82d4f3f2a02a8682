#pragma once
// Clips and controllers read from the assets folder once and shared by every animator.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animator_buffers.h"

namespace engine {

class Assets;
struct Model;

class AnimationLibrary {
public:
    explicit AnimationLibrary(Assets& assets) : _assets(assets) {}

    // The clip file at `path` ("animations/person_walk.json"). Throws AssetError.
    const AnimationClip& Clip(std::string_view path);
    // The controller file at `path`, with its clips read. Throws AssetError naming the file and
    // the field at fault: an unknown parameter, state or clip, a test that doesn't fit the
    // parameter's kind, blend thresholds out of order, a transition that could never wait.
    const AnimationController& Controller(std::string_view path);

    // Buffers that an animator of `controller` on `model` gave back as it went, kept for the
    // next animator of the two to bind into.
    void GiveBack(const AnimationController& controller, const Model& model,
                  AnimatorBuffers buffers);
    // Moves buffers given back for the two into `into` and says true, if there are any; leaves
    // it as it is and says false if there are none.
    bool TakeBack(const AnimationController& controller, const Model& model, AnimatorBuffers& into);

private:
    Assets& _assets;
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> _clips;
    std::map<std::string, std::unique_ptr<AnimationController>, std::less<>> _controllers;
    struct Spare {
        const AnimationController* controller = nullptr;
        const Model* model = nullptr;
        std::vector<AnimatorBuffers> buffers;
    };
    std::vector<Spare> _spares;  // one for each controller and model that an animator gave back
};

}  // namespace engine
