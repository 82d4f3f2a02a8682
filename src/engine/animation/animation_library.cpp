/*
 * Reads animation controllers in two steps and keeps the results. The authored specs take in names
 * as plain text; the resolver then turns those names into indices and clip pointers, failing with
 * the file and field when one doesn't fit. Resolving calls back into the library for clips, so
 * loading a controller also fills the clip cache. Clips and controllers are looked up by their
 * checked path and built at the first request. Separately, the library holds animator buffers that
 * were handed back, grouped by controller and model, until they are taken again.
 */
#include "engine/animation/animation_library.h"

#include <utility>

#include <fmt/format.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/assets.h"
#include "engine/assets/fields.h"
#include "engine/assets/json_document.h"

namespace engine {
namespace {

// The controller file as written, read through authored fields; names are resolved after.
struct ParameterSpec final : Describable {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    void Describe(Fields& fields) override {
        fields.Text("name", name);
        fields.Enum("kind", kind,
                    {{"Float", int(ParameterKind::Float)},
                     {"Bool", int(ParameterKind::Bool)},
                     {"Trigger", int(ParameterKind::Trigger)},
                     {"Int", int(ParameterKind::Int)}});
    }
};

struct MotionSpec final : Describable {
    std::string clip;
    float threshold = 0.0f;
    void Describe(Fields& fields) override {
        fields.Text("clip", clip);
        fields.Number("threshold", threshold);
    }
};

// A state takes one of three shapes, told apart by which fields are filled: `clip` alone, `blend`
// together with `blendBy`, or none of them for a state that plays nothing. Resolver::State refuses
// the other mixes.
struct StateSpec final : Describable {
    std::string name;
    std::string clip;
    std::string blendBy;
    std::vector<MotionSpec> blend;
    float speed = 1.0f;
    void Describe(Fields& fields) override {
        fields.Text("name", name);
        fields.Text("clip", clip);
        fields.Text("blendBy", blendBy);
        fields.Objects("blend", blend);
        fields.Number("speed", speed).Min(0);
    }
};

// Whether the test suits the parameter can't be told here, since the kind is known only once the
// name is resolved; Resolver::Transition checks it.
struct ConditionSpec final : Describable {
    std::string parameter;
    ConditionTest test = ConditionTest::If;
    float value = 0.0f;
    void Describe(Fields& fields) override {
        fields.Text("parameter", parameter);
        fields.Enum("test", test,
                    {{"If", int(ConditionTest::If)},
                     {"IfNot", int(ConditionTest::IfNot)},
                     {"Greater", int(ConditionTest::Greater)},
                     {"Less", int(ConditionTest::Less)}});
        fields.Number("value", value);
    }
};

struct TransitionSpec final : Describable {
    // Left empty, the transition may leave from any state.
    std::string from;
    std::string to;
    std::vector<ConditionSpec> conditions;
    float duration = 0.25f;
    float exitTime = -1.0f;
    void Describe(Fields& fields) override {
        fields.Text("from", from);
        fields.Text("to", to);
        fields.Objects("conditions", conditions);
        fields.Number("duration", duration).Min(0);
        // The default of -1 lies below the minimum given here on purpose: it stands for no exit
        // time, while an authored 0 is an exit time.
        fields.Number("exitTime", exitTime).Min(0);
    }
};

struct LayerSpec final : Describable {
    std::string name;
    float weight = 1.0f;
    std::string mask;
    // Left empty, the layer starts in its first state.
    std::string defaultState;
    std::vector<StateSpec> states;
    std::vector<TransitionSpec> transitions;
    void Describe(Fields& fields) override {
        fields.Text("name", name);
        fields.Number("weight", weight).Min(0).Max(1);
        fields.Text("mask", mask);
        fields.Text("defaultState", defaultState);
        fields.Objects("states", states);
        fields.Objects("transitions", transitions);
    }
};

struct ControllerSpec final : Describable {
    std::vector<ParameterSpec> parameters;
    std::vector<LayerSpec> layers;
    void Describe(Fields& fields) override {
        fields.Objects("parameters", parameters);
        fields.Objects("layers", layers);
    }
};

// Builds a controller from its spec in an order the lookups depend on: parameters before layers,
// and within a layer the states before the default state and the transitions. Each lookup searches
// the half-built result, so moving a step earlier would make valid names fail as unknown. `at` and
// `where` carry the field's place down the calls, such as layers[0].states[2].clip, for the
// message.
class Resolver {
public:
    Resolver(AnimationLibrary& library, std::string file)
        : _library(library), _file(std::move(file)) {}

    AnimationController Resolve(const ControllerSpec& authored) {
        AnimationController controller;
        controller.file = _file;
        for (std::size_t i = 0; i < authored.parameters.size(); ++i) {
            const ParameterSpec& parameter = authored.parameters[i];
            const std::string where = fmt::format("parameters[{}].name", i);
            if (parameter.name.empty()) Fail(where, "every parameter needs a name");
            // Searches the parameters added so far. Since find returns the first match, a second
            // one of the same name could never be reached.
            if (controller.find(parameter.name) >= 0)
                Fail(where, fmt::format("a second parameter named \"{}\"", parameter.name));
            controller.parameters.push_back({parameter.name, parameter.kind});
        }
        if (authored.layers.empty()) Fail("layers", "expected at least one layer");
        for (std::size_t i = 0; i < authored.layers.size(); ++i)
            controller.layers.push_back(
                Layer(controller, authored.layers[i], fmt::format("layers[{}]", i)));
        return controller;
    }

private:
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw AssetError(fmt::format("{}: {}: {}", _file, where, what));
    }

    // The pointer leads into the library's cache, which owns the clip; the controller only borrows
    // it.
    const AnimationClip* Clip(const std::string& path, const std::string& where) {
        try {
            return &_library.Clip(path);
        } catch (const AssetError& error) {
            // The clip's own message is wrapped, so the text names the controller's field first
            // and then what was wrong with the clip. Other kinds of exception pass through as they
            // are.
            Fail(where, error.what());
        }
    }

    // Gives an index into controller.parameters, which stays right because that list is complete
    // before the first layer is resolved.
    int Parameter(const AnimationController& controller, const std::string& name,
                  const std::string& where) const {
        const int index = controller.find(name);
        if (index < 0) Fail(where, fmt::format("no parameter named \"{}\"", name));
        return index;
    }

    AnimationLayer Layer(const AnimationController& controller, const LayerSpec& authored,
                         const std::string& at) {
        AnimationLayer layer;
        layer.name = authored.name;
        layer.weight = authored.weight;
        layer.mask = authored.mask;
        if (authored.states.empty()) Fail(at + ".states", "expected at least one state");
        for (std::size_t i = 0; i < authored.states.size(); ++i) {
            const std::string where = fmt::format("{}.states[{}]", at, i);
            const StateSpec& state = authored.states[i];
            if (state.name.empty()) Fail(where + ".name", "every state needs a name");
            if (layer.find(state.name) >= 0)
                Fail(where + ".name", fmt::format("a second state named \"{}\"", state.name));
            layer.states.push_back(State(controller, state, where));
        }
        // With states idle and walk, an empty name gives 0, "walk" gives 1, and "run" gives -1,
        // which fails below. Index 0 exists because a layer without states was refused above.
        layer.defaultState = authored.defaultState.empty() ? 0 : layer.find(authored.defaultState);
        if (layer.defaultState < 0)
            Fail(at + ".defaultState", fmt::format("no state named \"{}\"", authored.defaultState));
        // The states are all in place by now, so a transition may name a state written later in
        // the list than the one it leaves.
        for (std::size_t i = 0; i < authored.transitions.size(); ++i)
            layer.transitions.push_back(Transition(controller, layer, authored.transitions[i],
                                                   fmt::format("{}.transitions[{}]", at, i)));
        return layer;
    }

    AnimationState State(const AnimationController& controller, const StateSpec& authored,
                         const std::string& at) {
        AnimationState state;
        state.name = authored.name;
        state.speed = authored.speed;
        if (!authored.clip.empty() && !authored.blend.empty())
            Fail(at, "a state plays a clip or a blend, not both");
        if (!authored.clip.empty()) {
            // A lone clip leaves blendParameter at -1; nothing is there to blend by.
            state.motions.push_back({Clip(authored.clip, at + ".clip"), authored.clip, 0.0f});
            if (!authored.blendBy.empty()) Fail(at + ".blendBy", "only a blend has a parameter");
            return state;
        }
        if (authored.blend.empty()) {
            if (!authored.blendBy.empty()) Fail(at + ".blendBy", "only a blend has a parameter");
            return state;
        }
        if (authored.blendBy.empty()) Fail(at + ".blendBy", "a blend needs a float parameter");
        state.blendParameter = Parameter(controller, authored.blendBy, at + ".blendBy");
        // An Int parameter is refused here too, although conditions treat it as a number.
        if (controller.parameters[std::size_t(state.blendParameter)].kind != ParameterKind::Float)
            Fail(at + ".blendBy", fmt::format("\"{}\" is not a float", authored.blendBy));
        for (std::size_t i = 0; i < authored.blend.size(); ++i) {
            const std::string where = fmt::format("{}.blend[{}]", at, i);
            const MotionSpec& motion = authored.blend[i];
            if (motion.clip.empty()) Fail(where + ".clip", "every motion needs a clip");
            // Written as a negated greater-than so that equal thresholds fail as well: 0, 1.5, 4
            // passes, while 0, 1.5, 1.5 fails at blend[2]. Neighbours therefore always have a gap
            // between them above zero.
            if (i > 0 && !(motion.threshold > authored.blend[i - 1].threshold))
                Fail(where + ".threshold", "thresholds must rise from one motion to the next");
            state.motions.push_back(
                {Clip(motion.clip, where + ".clip"), motion.clip, motion.threshold});
        }
        return state;
    }

    AnimationTransition Transition(const AnimationController& controller,
                                   const AnimationLayer& layer, const TransitionSpec& authored,
                                   const std::string& at) {
        AnimationTransition transition;
        transition.duration = authored.duration;
        transition.exitTime = authored.exitTime;
        if (!authored.from.empty()) {
            transition.from = layer.find(authored.from);
            if (transition.from < 0)
                Fail(at + ".from", fmt::format("no state named \"{}\"", authored.from));
        }
        // An empty `to` fails here as well, because no state has an empty name.
        transition.to = layer.find(authored.to);
        if (transition.to < 0) Fail(at + ".to", fmt::format("no state named \"{}\"", authored.to));
        // With neither, there would be nothing to wait for: an empty list of conditions holds at
        // once.
        if (authored.conditions.empty() && authored.exitTime < 0.0f)
            Fail(at, "a transition needs conditions or an exit time");
        for (std::size_t i = 0; i < authored.conditions.size(); ++i) {
            const std::string where = fmt::format("{}.conditions[{}]", at, i);
            const ConditionSpec& condition = authored.conditions[i];
            AnimationCondition resolved;
            resolved.parameter = Parameter(controller, condition.parameter, where + ".parameter");
            resolved.test = condition.test;
            resolved.value = condition.value;
            const ParameterKind kind = controller.parameters[std::size_t(resolved.parameter)].kind;
            const bool numeric =
                condition.test == ConditionTest::Greater || condition.test == ConditionTest::Less;
            // The three checks pair kinds with tests: Float and Int take Greater or Less, Bool
            // takes If or IfNot, and Trigger takes If alone.
            if ((kind == ParameterKind::Float || kind == ParameterKind::Int) && !numeric)
                Fail(where + ".test", "a number is tested with Greater or Less");
            if (kind == ParameterKind::Bool && numeric)
                Fail(where + ".test", "a bool is tested with If or IfNot");
            if (kind == ParameterKind::Trigger && condition.test != ConditionTest::If)
                Fail(where + ".test", "a trigger is tested with If");
            transition.conditions.push_back(resolved);
        }
        return transition;
    }

    AnimationLibrary& _library;
    std::string _file;
};

}  // namespace

// A linear search whose result indexes `states`. It also serves while the layer is being built,
// when it sees just the states added so far.
int AnimationLayer::find(const std::string& state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return int(i);
    return -1;
}

int AnimationController::find(const std::string& parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return int(i);
    return -1;
}

// The clip is parsed before anything is stored, so a file that fails leaves no entry and is tried
// again at the next call. Entries hold the clip through a unique_ptr, so its address stays the
// same when others are added; controllers rely on that for their clip pointers.
const AnimationClip& AnimationLibrary::Clip(std::string_view path) {
    const std::string plain = Assets::CheckPath(path);
    const auto cached = _clips.find(plain);
    if (cached != _clips.end()) return *cached->second;
    auto clip = std::make_unique<AnimationClip>(ParseAnimationClip(*_assets.LoadJson(plain)));
    return *_clips.emplace(plain, std::move(clip)).first->second;
}

// Cached in the same way as clips. If resolving fails partway, no controller is stored, but the
// clips loaded until then stay in the clip cache.
const AnimationController& AnimationLibrary::Controller(std::string_view path) {
    const std::string plain = Assets::CheckPath(path);
    const auto cached = _controllers.find(plain);
    if (cached != _controllers.end()) return *cached->second;
    ControllerSpec authored;
    _assets.ReadObject(plain, authored);
    // The resolver gets the file's name for its messages, not the path used as the cache key.
    Resolver resolver(*this, _assets.FileName(plain));
    auto controller = std::make_unique<AnimationController>(resolver.Resolve(authored));
    return *_controllers.emplace(plain, std::move(controller)).first->second;
}

// Pairs are matched by address, not by content. The first buffers for a pair open a new entry, and
// later ones join it, so a pair never gets a second entry from here.
void AnimationLibrary::GiveBack(const AnimationController& controller, const Model& model,
                                AnimatorBuffers buffers) {
    for (Spare& spare : _spares) {
        if (spare.controller == &controller && spare.model == &model) {
            spare.buffers.push_back(std::move(buffers));
            return;
        }
    }
    Spare& spare = _spares.emplace_back();
    spare.controller = &controller;
    spare.model = &model;
    spare.buffers.push_back(std::move(buffers));
}

// Hands out the buffers given back last. When there are none for the pair it returns false and
// leaves `into` untouched, so the caller has to make its own.
bool AnimationLibrary::TakeBack(const AnimationController& controller, const Model& model,
                                AnimatorBuffers& into) {
    for (Spare& spare : _spares) {
        if (spare.controller != &controller || spare.model != &model) continue;
        // The entry stays when its buffers run out, ready for the next GiveBack. The search can
        // stop here because a pair has one entry.
        if (spare.buffers.empty()) return false;
        into = std::move(spare.buffers.back());
        spare.buffers.pop_back();
        return true;
    }
    return false;
}

}  // namespace engine
