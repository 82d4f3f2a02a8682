#pragma once
// An animation controller: the parameters the game sets, and layers of states that play clips,
// with transitions between them. Read from a controller file (format in docs/authoring.md) and
// shared by every animator that names it; the animator keeps the playing state.
//
// A state plays one clip, a 1D blend of clips by a float parameter (idle, walk and run by
// speed), or nothing (a layer's way of standing aside). A transition leaves its state (or any
// state) for another when all its conditions hold and, if it has one, once the state has played
// `exitTime` of its length; it cross-fades over `duration` seconds. A trigger that lets a
// transition through is spent.
//
// Layers apply in order, each over the pose of those before: the first over the model's rest
// pose, the next (an upper body carrying a box over the legs walking) only on the nodes its
// clips animate, within its mask (a node and everything below it) if it has one, by its weight.

#include <string>
#include <vector>

namespace engine {

struct AnimationClip;

enum class ParameterKind { Float, Bool, Trigger, Int };
// If: a bool is true or a trigger is set; IfNot: a bool is false; Greater, Less: a float or an
// integer against the condition's value.
enum class ConditionTest { If, IfNot, Greater, Less };

struct AnimationParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
};

struct AnimationMotion {
    const AnimationClip* clip = nullptr;
    std::string path;
    float threshold = 0.0f;  // the blend parameter's value at which only this clip plays
};

struct AnimationState {
    std::string name;
    std::vector<AnimationMotion> motions;  // none: stands aside; one: a clip; more: a blend
    int blendParameter = -1;               // a float parameter, for a blend
    float speed = 1.0f;                    // playback rate
};

struct AnimationCondition {
    int parameter = 0;
    ConditionTest test = ConditionTest::If;
    float value = 0.0f;
};

struct AnimationTransition {
    int from = -1;  // a state of the layer, or -1 for any state but `to`
    int to = 0;
    std::vector<AnimationCondition> conditions;
    float duration = 0.25f;  // seconds of cross-fade
    float exitTime = -1.0f;  // share of the state's length played first; negative for none
};

struct AnimationLayer {
    std::string name;
    float weight = 1.0f;
    std::string mask;  // a node name; empty for every node
    int defaultState = 0;
    std::vector<AnimationState> states;
    std::vector<AnimationTransition> transitions;  // tried in order; the first that passes wins

    int find(const std::string& state) const;  // -1 when there is none
};

struct AnimationController {
    std::string file;  // as named in messages
    std::vector<AnimationParameter> parameters;
    std::vector<AnimationLayer> layers;  // at least one

    int find(const std::string& parameter) const;  // -1 when there is none
};

}  // namespace engine
