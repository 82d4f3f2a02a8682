#pragma once
// Plays an animation controller on the model of its object's ModelRenderer, by posing the node
// objects that the renderer made. Every Update it advances each layer's state, tries the
// layer's transitions, reports the clip events it passed, and sets the local rotation and
// position of every node that the controller's clips animate (nodes no clip animates are left to
// the game). So game code sets parameters in its own Update, and the pose follows the same
// frame when the animator comes after it in hierarchy order.
//
// Names of parameters and states that the controller lacks, or a parameter of another kind,
// throw std::invalid_argument; a layer index out of range throws std::out_of_range.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_controller.h"
#include "engine/animation/animator_buffers.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_id.h"

namespace engine {

struct AnimationClip;
class AnimationLibrary;
struct Model;

// For behaviours on an animator's object that want to hear of a clip's events ("step").
class AnimationEventHandler {
public:
    virtual ~AnimationEventHandler() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

class Animator;
class ModelRenderer;

// For behaviours on an animator's object that want to hear when a layer enters a state (by a
// transition, Play or CrossFade; not the default state it starts in). Told at the end of the
// animator's next Update, after the pose, so a handler may set parameters or play states.
class AnimationStateHandler {
public:
    virtual ~AnimationStateHandler() = default;
    virtual void OnStateEnter(Animator& animator, const std::string& state, int layer) = 0;
};

class Animator final : public Behaviour {
public:
    void Awake() override;
    void Start() override;
    void Update(float seconds) override;
    void OnDestroy() override;
    void Describe(Fields& fields) override;

    // The controller file under the assets folder. Setting it on a woken animator reads it and
    // starts every layer over in its default state, with every parameter at 0 or false.
    const std::string& controllerPath() const { return _controllerPath; }
    void controllerPath(std::string path);
    // Null while there is none.
    const AnimationController* controller() const { return _controller; }

    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;  // set and not yet spent
    // The same by the parameter's place in the controller's list, for callers that look a
    // name up once; a place outside it, or of another kind, throws as a wrong name does.
    void SetFloat(std::size_t parameter, float value);
    void SetBool(std::size_t parameter, bool value);
    void SetTrigger(std::size_t parameter);
    void ResetTrigger(std::size_t parameter);

    // Switches the layer to the state at once, from its start.
    void Play(std::string_view state, int layer = 0);
    // Cross-fades the layer into the state, from its start, over `seconds`.
    void CrossFade(std::string_view state, float seconds, int layer = 0);
    const std::string& currentState(int layer = 0) const;
    // Share of its length the current state has played; 1.5 is halfway through a second loop.
    float normalizedTime(int layer = 0) const;
    bool inTransition(int layer = 0) const;
    // How far the cross-fade into the current state has come, 0 to 1 (1 when not fading).
    float fade(int layer = 0) const;
    // The weight of each clip of the current state now, in the controller's order.
    std::vector<float> motionWeights(int layer = 0) const;

    int layerCount() const;
    float layerWeight(int layer) const;
    void layerWeight(int layer, float weight);  // clamped to 0..1
    // Playback rate of every layer; 0 holds the pose.
    float speed() const { return _speed; }
    void speed(float rate) { _speed = rate < 0.0f ? 0.0f : rate; }

private:
    using TrackPlay = AnimatorBuffers::TrackPlay;
    using ClipPlay = AnimatorBuffers::ClipPlay;
    using PosedNode = AnimatorBuffers::PosedNode;

    struct Playing {
        int state = 0;
        float time = 0.0f;  // normalised: 1 per play through the state's length
    };
    // A clip as a layer plays it this frame: bound to the model, and the time in it.
    struct ClipAt {
        ClipPlay* play = nullptr;
        float seconds = 0.0f;
    };
    // What a state plays this frame: its clip, or the two of a blend and how far towards the
    // second; no clip when the state has none.
    struct StateAt {
        ClipAt first;
        ClipAt second;
        float towardSecond = 0.0f;
    };
    // How a layer poses its nodes this frame: not at all, by one clip set straight over what
    // lies below (played whole with nothing to fade or blend), or by mixing.
    enum class Poses : uint8_t { Nothing, Straight, Mixed };
    struct Layer {
        Playing current;
        Playing previous;  // while fading out of it
        bool fading = false;
        float fadeTime = 0.0f;
        float fadeDuration = 0.0f;
        float weight = 1.0f;
        std::vector<std::size_t> firstClip;  // per state: where its clips start in the clips bound
        bool masked = false;                 // poses only the branch of its mask
        // This frame's, worked out once before the nodes are posed.
        Poses poses = Poses::Nothing;
        StateAt now;
        StateAt before;  // what it fades out of
        float fadeAmount = 0.0f;
    };
    // Which clip of a state plays, the next one, and how far towards it the blend is.
    struct Blend {
        int first = 0;
        int second = 0;
        float towardSecond = 0.0f;
    };

    void Load();
    // Takes the buffers that a gone animator of the same controller and model gave back, or
    // makes room in its own for what binding fills, once, as soon as the renderer has a model.
    void Prepare(AnimationLibrary& library);
    void Bind();
    int Parameter(std::string_view name, ParameterKind kind) const;
    std::size_t Parameter(std::size_t index, ParameterKind kind) const;
    Layer& LayerAt(int layer);
    const Layer& LayerAt(int layer) const;
    const AnimationState& StateOf(int layer, const Playing& playing) const;
    int StateIndex(std::string_view state, int layer) const;

    Blend BlendOf(const AnimationState& state) const;
    float LengthOf(const AnimationState& state) const;
    void Advance(int layer, float seconds, std::vector<std::string>& events);
    void TryTransitions(int layer);
    void StartState(int layer, int state, float fadeSeconds);
    void TellEnteredStates();
    void GatherHandlers();
    void PassEvents(const AnimationState& state, float before, float after,
                    std::vector<std::string>& events) const;
    // Works out how each layer poses this frame.
    void PlanLayers();
    StateAt StateNow(int layer, const Playing& playing);
    ClipAt ClipNow(int layer, const Playing& playing, int motion);
    // Sets the transforms of the animated nodes whose pose differs from what they hold. Each
    // node's pose is worked out on its own, from the model's rest pose up through the layers, by
    // the same sums in the same order as posing every node layer by layer would take.
    void WritePose();
    void PoseNode(std::size_t node, glm::vec3& position, glm::quat& rotation);
    // The state's pose of the node over `below` into `out`.
    static void PoseByState(const StateAt& state, std::size_t node, const glm::vec3& belowPosition,
                            const glm::quat& belowRotation, glm::vec3& outPosition,
                            glm::quat& outRotation);
    // Takes the posed nodes' followers off their nodes, before binding anew or going.
    void Unfollow();

    std::string _controllerPath;
    float _speed = 1.0f;
    const AnimationController* _controller = nullptr;
    std::vector<float> _values;  // per parameter; bools and triggers are 0 or 1
    std::vector<Layer> _layers;
    std::vector<std::pair<int, int>> _entered;  // layer and state, since the last Update
    // The room of the states told last and their handlers, kept so that telling allocates nothing.
    std::vector<std::pair<int, int>> _enteredSpare;
    std::vector<AnimationStateHandler*> _enteredHandlers;

    // Bound to the model shown now, of the object's first renderer.
    const ModelRenderer* _renderer = nullptr;
    const Model* _model = nullptr;
    AnimatorBuffers _bound;
    // Whether the animator has bound before: a first binding takes what another animator of the
    // same controller and model gave back, if one did.
    bool _boundBefore = false;
    // The frame's events and their handlers, kept so that a frame with events allocates nothing.
    std::vector<std::string> _events;
    std::vector<AnimationEventHandler*> _eventHandlers;
    // The object's handlers, gathered again when it gains behaviours (it never loses one).
    std::vector<AnimationEventHandler*> _handlers;
    std::vector<AnimationStateHandler*> _stateHandlers;
    std::size_t _handlersFor = SIZE_MAX;
};

}  // namespace engine
