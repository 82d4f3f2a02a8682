#pragma once
// Clips and controllers read from the assets folder once and shared by every animator.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_controller.h"

namespace engine {

class Assets;

class AnimationLibrary {
public:
    explicit AnimationLibrary(Assets& assets) : _assets(assets) {}

    // The clip file at `path` ("animations/person_walk.json"). Throws AssetError.
    const AnimationClip& Clip(std::string_view path);
    // The controller file at `path`, with its clips read. Throws AssetError naming the file and
    // the field at fault: an unknown parameter, state or clip, a test that doesn't fit the
    // parameter's kind, blend thresholds out of order, a transition that could never wait.
    const AnimationController& Controller(std::string_view path);

private:
    Assets& _assets;
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> _clips;
    std::map<std::string, std::unique_ptr<AnimationController>, std::less<>> _controllers;
};

}  // namespace engine
