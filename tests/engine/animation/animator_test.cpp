// The animator: blends by a parameter, transitions on conditions with cross-fades, triggers
// that are spent, exit times, an upper layer over a mask, clip events, and its misuse.

#include "engine/animation/animator.h"
#include "engine/animation/animation_library.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/bindings/bound_scene.h"
#include "engine/bindings/model_renderer.h"

namespace engine {
namespace {

// A doll: legs below the body, an arm on the chest.
const char* kDoll = R"({"name": "doll", "nodes": [
  {"name": "body", "parts": [{"shape": "sphere", "radius": 0.2}]},
  {"name": "legs", "parent": "body", "parts": [{"shape": "capsule", "radius": 0.05, "height": 0.4}]},
  {"name": "chest", "parent": "body", "at": [0, 0.3, 0]},
  {"name": "arm", "parent": "chest", "parts": [{"shape": "capsule", "radius": 0.04, "height": 0.3}]}
]})";

// A looping clip that holds `node` turned `degrees` about X, `seconds` long.
std::string HoldClip(const char* node, float degrees, float seconds) {
    return "{\"type\": \"AnimationClip\", \"length\": " + std::to_string(seconds) +
           ", \"nodes\": {\"" + node + "\": {\"rotation\": [[0, " + std::to_string(degrees) +
           ", 0, 0]]}}}";
}

// Played once: the legs tucked up, and a landing near the end.
const char* kJump = R"({"type": "AnimationClip", "length": 0.5, "loop": false,
  "nodes": {"legs": {"rotation": [[0, 90, 0, 0]]}},
  "events": [{"time": 0.4, "name": "landed"}]})";

const char* kController = R"({
  "type": "AnimationController",
  "parameters": [
    {"name": "speed", "kind": "Float"}, {"name": "carrying", "kind": "Bool"},
    {"name": "jump", "kind": "Trigger"}
  ],
  "layers": [
    {"name": "Base", "states": [
       {"name": "Move", "blendBy": "speed", "blend": [
          {"clip": "clips/stand.json", "threshold": 0}, {"clip": "clips/walk.json", "threshold": 2},
          {"clip": "clips/run.json", "threshold": 4}]},
       {"name": "Jump", "clip": "clips/jump.json"}],
     "transitions": [
       {"from": "Move", "to": "Jump", "duration": 0.2,
        "conditions": [{"parameter": "jump", "test": "If"}]},
       {"from": "Jump", "to": "Move", "exitTime": 1, "duration": 0}]},
    {"name": "Arms", "mask": "chest", "states": [{"name": "Free"}, {"name": "Carry", "clip": "clips/carry.json"}],
     "transitions": [
       {"from": "Free", "to": "Carry", "duration": 0.5, "conditions": [{"parameter": "carrying", "test": "If"}]},
       {"from": "Carry", "to": "Free", "duration": 0.5, "conditions": [{"parameter": "carrying", "test": "IfNot"}]}]}
  ]
})";

// Degrees about X of a rotation that turns about X only.
float Pitch(const SceneObject& node) {
    const glm::quat q = node.transform().localRotation();
    return glm::degrees(2.0f * std::atan2(q.x, q.w));
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        const testing::AssetFolder& folder = world.folder;
        folder.Write("models/doll.json", kDoll);
        folder.Write("clips/stand.json", HoldClip("legs", 0.0f, 2.0f));
        folder.Write("clips/walk.json", HoldClip("legs", 30.0f, 1.0f));
        folder.Write("clips/run.json", HoldClip("legs", 60.0f, 0.5f));
        folder.Write("clips/jump.json", kJump);
        // The carry clip also names the legs, which its layer's mask keeps it off.
        folder.Write("clips/carry.json",
                     R"({"type": "AnimationClip", "nodes": {"arm": {"rotation": [[0, -80, 0, 0]]},
                         "legs": {"rotation": [[0, 5, 0, 0]]}}})");
        folder.Write("animations/doll.json", kController);
    }

    Animator& AddDoll(const char* controller = "animations/doll.json") {
        SceneObject& doll = world.scene.Create("Doll");
        doll.AddBehaviour<ModelRenderer>().modelPath("models/doll.json");
        Animator& animator = doll.AddBehaviour<Animator>();
        animator.controllerPath(controller);
        legs = doll.Find("body/legs");
        arm = doll.Find("body/chest/arm");
        return animator;
    }

    testing::BoundScene world;
    SceneObject* legs = nullptr;
    SceneObject* arm = nullptr;
};

TEST_F(AnimatorTest, ABlendWeighsItsClipsByTheParameter) {
    struct Case {
        float speed;
        std::vector<float> weights;
        float legs;  // degrees
    };
    const Case cases[] = {
        {-1.0f, {1, 0, 0}, 0.0f}, {0.0f, {1, 0, 0}, 0.0f},        {1.0f, {0.5f, 0.5f, 0}, 15.0f},
        {2.0f, {0, 1, 0}, 30.0f}, {3.0f, {0, 0.5f, 0.5f}, 45.0f}, {10.0f, {0, 0, 1}, 60.0f},
    };
    Animator& animator = AddDoll();
    for (const Case& c : cases) {
        animator.SetFloat("speed", c.speed);
        world.Frame();
        EXPECT_EQ(animator.motionWeights(), c.weights) << "at speed " << c.speed;
        EXPECT_NEAR(Pitch(*legs), c.legs, 0.01f) << "at speed " << c.speed;
    }
    EXPECT_EQ(animator.currentState(), "Move");
}

// A pose that holds still leaves the node's transform untouched, so what follows the node sees
// no move; a rotation the game set meanwhile is still posed over at the next frame.
TEST_F(AnimatorTest, ANodeIsSetOnlyWhenItsPoseDiffersFromWhatItHolds) {
    Animator& animator = AddDoll();
    animator.SetFloat("speed", 2.0f);  // the walk, which holds the legs at 30 degrees
    world.Frame();
    legs->transform().worldMatrix();
    const uint32_t moves = legs->transform().moves();
    world.Frame();
    EXPECT_EQ(legs->transform().moves(), moves);
    EXPECT_NEAR(Pitch(*legs), 30.0f, 0.01f);

    legs->transform().localRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    world.Frame();
    EXPECT_NEAR(Pitch(*legs), 30.0f, 0.01f);
}

// The animator finds its model's nodes once, as it binds, and is told when one is destroyed. Of a
// doll changed in the middle of its play, it poses what an animator bound afresh to a doll
// changed alike poses, and touches nothing else: not a node destroyed (before or after it was
// deactivated), nor what is made later in its room or under its name.
TEST_F(AnimatorTest, AChangedDollIsPosedAsOneBoundAfterTheChange) {
    world.folder.Write("models/doll2.json", kDoll);
    struct Case {
        const char* what;
        // Changes the doll; returns what it made that no animator may pose, if anything.
        SceneObject* (*change)(Scene& scene, SceneObject& doll);
    };
    const Case cases[] = {
        {"the legs destroyed",
         [](Scene& scene, SceneObject& doll) -> SceneObject* {
             scene.Destroy(doll.Find("body/legs"));
             return nullptr;
         }},
        {"the legs deactivated",
         [](Scene&, SceneObject& doll) -> SceneObject* {
             doll.Find("body/legs")->SetActive(false);
             return nullptr;
         }},
        {"the legs deactivated, then destroyed",
         [](Scene& scene, SceneObject& doll) -> SceneObject* {
             SceneObject* turned = doll.Find("body/legs");
             turned->SetActive(false);
             scene.Destroy(turned);
             return nullptr;
         }},
        {"the whole body destroyed",
         [](Scene& scene, SceneObject& doll) -> SceneObject* {
             scene.Destroy(doll.Find("body"));
             return nullptr;
         }},
        {"the arm moved out of the doll",
         [](Scene& scene, SceneObject& doll) -> SceneObject* {
             doll.Find("body/chest/arm")->SetParent(&scene.Create("Elsewhere"));
             return nullptr;
         }},
        {"the legs destroyed and others made in their place",
         [](Scene& scene, SceneObject& doll) -> SceneObject* {
             SceneObject* body = doll.Find("body");
             scene.Destroy(body->Find("legs"));
             return &scene.Create("legs", body);
         }},
        {"the nodes made again for another model",
         [](Scene&, SceneObject& doll) -> SceneObject* {
             doll.GetBehaviour<ModelRenderer>()->modelPath("models/doll2.json");
             return nullptr;
         }},
    };
    const glm::quat asMade(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world.scene.Clear();
        Animator& played = AddDoll();
        played.SetFloat("speed", 2.0f);  // the legs walk at 30 degrees, the arm hangs
        world.Frames(3);
        Animator& bound = AddDoll();
        // Every node as it was, to see that those destroyed are not posed again.
        std::vector<std::pair<SceneObject*, glm::quat>> before;
        for (Animator* animator : {&played, &bound}) {
            const ModelRenderer& renderer = *animator->object().GetBehaviour<ModelRenderer>();
            for (std::size_t node = 0; node < renderer.nodeCount(); ++node)
                before.emplace_back(renderer.node(node),
                                    renderer.node(node)->transform().localRotation());
        }
        std::vector<SceneObject*> strangers{c.change(world.scene, played.object())};
        strangers.push_back(c.change(world.scene, bound.object()));
        for (Animator* animator : {&played, &bound}) {
            animator->SetFloat("speed", 4.0f);  // the run, 60 degrees
            animator->SetBool("carrying", true);
        }
        world.scene.Update(0.1f);  // what was destroyed is freed only at the end of the frame
        for (const auto& [node, rotation] : before) {
            if (!node->destroyed()) continue;
            EXPECT_EQ(node->transform().localRotation(), rotation) << node->name() << " was posed";
        }
        world.bindings.Step(0.1f);
        world.scene.EndFrame();
        // Made where a destroyed node's room was freed.
        strangers.push_back(&world.scene.Create("Newcomer"));
        world.Frames(2, 1.0f);
        const ModelRenderer& a = *played.object().GetBehaviour<ModelRenderer>();
        const ModelRenderer& b = *bound.object().GetBehaviour<ModelRenderer>();
        ASSERT_EQ(a.nodeCount(), b.nodeCount());
        int posed = 0;
        for (std::size_t node = 0; node < a.nodeCount(); ++node) {
            ASSERT_EQ(a.node(node) != nullptr, b.node(node) != nullptr) << "node " << node;
            if (!a.node(node)) continue;
            const Transform& at = a.node(node)->transform();
            EXPECT_EQ(at.localRotation(), b.node(node)->transform().localRotation())
                << "node " << node;
            EXPECT_EQ(at.localPosition(), b.node(node)->transform().localPosition())
                << "node " << node;
            if (at.localRotation() != asMade) ++posed;
        }
        // The legs and the arm are what the clips turn.
        if (a.node(1) || a.node(3)) {
            EXPECT_GT(posed, 0) << "nothing was posed";
        }
        for (SceneObject* stranger : strangers) {
            if (!stranger) continue;
            EXPECT_EQ(stranger->transform().localRotation(), asMade) << stranger->path();
        }
    }
}

TEST_F(AnimatorTest, ABlendKeepsItsClipsInStep) {
    // Halfway between a 1 s walk and a 0.5 s run, a play through takes 0.75 s.
    Animator& animator = AddDoll();
    animator.SetFloat("speed", 3.0f);
    world.Frame(0.375f);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, ATriggerCrossFadesIntoItsStateOnceAndTheExitTimeBringsItBack) {
    Animator& animator = AddDoll();
    animator.SetFloat("speed", 2.0f);
    world.Frame(0.1f);
    animator.SetTrigger("jump");
    world.Frame(0.1f);
    EXPECT_EQ(animator.currentState(), "Jump");
    EXPECT_TRUE(animator.inTransition());
    EXPECT_FALSE(animator.GetTrigger("jump")) << "the trigger let the transition through";
    EXPECT_NEAR(Pitch(*legs), 30.0f, 0.01f);  // the fade has just begun

    world.Frame(0.1f);  // halfway through the 0.2 s fade, from walking to the jump
    EXPECT_NEAR(animator.fade(), 0.5f, 1e-4f);
    EXPECT_NEAR(Pitch(*legs), 60.0f, 0.01f);
    world.Frame(0.1f);
    EXPECT_FALSE(animator.inTransition());
    EXPECT_NEAR(Pitch(*legs), 90.0f, 0.01f);

    // The jump plays once, 0.5 s, and then goes straight back.
    world.Frame(0.2f);
    EXPECT_EQ(animator.currentState(), "Jump");
    world.Frame(0.15f);
    EXPECT_EQ(animator.currentState(), "Move");
    EXPECT_FALSE(animator.inTransition());
    world.Frame(0.01f);
    EXPECT_NEAR(Pitch(*legs), 30.0f, 0.01f);
}

TEST_F(AnimatorTest, TheUpperLayerPosesOnlyItsMaskByItsWeight) {
    Animator& animator = AddDoll();
    animator.SetFloat("speed", 2.0f);
    animator.SetBool("carrying", true);
    world.Frame(0.1f);
    EXPECT_EQ(animator.currentState(1), "Carry");
    world.Frame(0.25f);  // halfway into the carry
    EXPECT_NEAR(Pitch(*arm), -40.0f, 0.01f);
    world.Frame(0.5f);
    EXPECT_NEAR(Pitch(*arm), -80.0f, 0.01f);
    EXPECT_NEAR(Pitch(*legs), 30.0f, 0.01f) << "the legs walk on under the carry";

    animator.layerWeight(1, 0.5f);
    world.Frame(0.1f);
    EXPECT_NEAR(Pitch(*arm), -40.0f, 0.01f);

    animator.SetBool("carrying", false);
    world.Frame(0.1f);
    EXPECT_EQ(animator.currentState(1), "Free");
    world.Frame(0.6f);
    // A layer standing aside leaves what lies below: the arm's rest pose.
    EXPECT_NEAR(Pitch(*arm), 0.0f, 0.01f);
}

TEST_F(AnimatorTest, EventsReachTheHandlersOfTheObjectAsTheyPass) {
    struct Listener final : Behaviour, AnimationEventHandler {
        void OnAnimationEvent(const std::string& name) override { heard.push_back(name); }
        std::vector<std::string> heard;
    };
    Animator& animator = AddDoll();
    Listener& listener = animator.object().AddBehaviour<Listener>();
    animator.Play("Jump");
    world.Frame(0.3f);
    EXPECT_TRUE(listener.heard.empty());
    world.Frame(0.15f);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"landed"});
    world.Frame(0.01f);
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(AnimatorTest, EnteredStatesReachTheStateHandlersAfterTheUpdate) {
    struct Listener final : Behaviour, AnimationStateHandler {
        void OnStateEnter(Animator& animator, const std::string& state, int layer) override {
            heard.push_back(state + "/" + std::to_string(layer));
            // Told after the pose: a handler may play another state, told next time.
            if (state == "Carry") animator.Play("Free", layer);
        }
        std::vector<std::string> heard;
    };
    Animator& animator = AddDoll();
    Listener& listener = animator.object().AddBehaviour<Listener>();
    world.Frame(0.1f);
    EXPECT_TRUE(listener.heard.empty()) << "the default states are not entered";
    animator.SetTrigger("jump");
    animator.SetBool("carrying", true);
    world.Frame(0.1f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Jump/0", "Carry/1"}));
    animator.SetBool("carrying", false);
    // The jump ends by its exit time, within a second.
    for (int frame = 0; frame < 20 && listener.heard.size() < 4; ++frame) world.Frame(0.05f);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"Jump/0", "Carry/1", "Free/1", "Move/0"}));
    EXPECT_EQ(animator.currentState(1), "Free");
}

TEST_F(AnimatorTest, PlayAndCrossFadeSwitchStatesFromCode) {
    Animator& animator = AddDoll();
    world.Frame();
    animator.Play("Jump");
    EXPECT_EQ(animator.currentState(), "Jump");
    EXPECT_FALSE(animator.inTransition());
    animator.CrossFade("Move", 0.4f);
    EXPECT_TRUE(animator.inTransition());
    world.Frame(0.2f);
    EXPECT_NEAR(Pitch(*legs), 45.0f, 0.01f);  // halfway from the jump's 90 to standing
}

TEST_F(AnimatorTest, MisuseThrows) {
    Animator& animator = AddDoll();
    EXPECT_THROW(animator.SetFloat("sped", 1.0f), std::invalid_argument);
    EXPECT_THROW(animator.SetBool("speed", true), std::invalid_argument);
    EXPECT_THROW(animator.SetTrigger("carrying"), std::invalid_argument);
    EXPECT_THROW(animator.Play("Fly"), std::invalid_argument);
    EXPECT_THROW(animator.currentState(2), std::out_of_range);
    EXPECT_THROW(animator.layerWeight(-1, 1.0f), std::out_of_range);
    // By place in the controller's list, as by name.
    const auto& parameters = animator.controller()->parameters;
    std::size_t speed = 0;
    while (parameters[speed].name != "speed") ++speed;
    animator.SetFloat(speed, 1.5f);
    EXPECT_EQ(animator.GetFloat("speed"), 1.5f);
    EXPECT_THROW(animator.SetFloat(parameters.size(), 1.0f), std::invalid_argument);
    EXPECT_THROW(animator.SetBool(speed, true), std::invalid_argument);
    EXPECT_THROW(animator.SetTrigger(speed), std::invalid_argument);

    SceneObject& alone = world.scene.Create("Alone");
    alone.AddBehaviour<Animator>().controllerPath("animations/doll.json");
    EXPECT_THROW(world.Frame(), std::logic_error) << "an animator with no model to pose";
}

TEST_F(AnimatorTest, ABadControllerNamesTheFileAndTheField) {
    struct Case {
        const char* from;  // in the good controller
        const char* to;
        const char* where;  // in the message
    };
    const Case cases[] = {
        {R"("parameter": "jump")", R"("parameter": "jmp")",
         "transitions[0].conditions[0].parameter"},
        {R"("test": "IfNot")", R"("test": "Greater")",
         "layers[1].transitions[1].conditions[0].test"},
        {R"("threshold": 4)", R"("threshold": 1)", "blend[2].threshold"},
        {R"("exitTime": 1, )", "", "layers[0].transitions[1]"},  // could never wait for anything
        {R"("to": "Jump")", R"("to": "Hop")", "transitions[0].to"},
        {"clips/walk.json", "clips/missing.json", "blend[1].clip"},
        {R"("mask": "chest", )", R"("mask": "chest", "weight": 2, )", "weight"},
    };
    int written = 0;
    for (const Case& c : cases) {
        std::string text = kController;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        const std::string path = "animations/bad" + std::to_string(written++) + ".json";
        world.folder.Write(path, text);
        try {
            world.bindings.animations().Controller(path);
            ADD_FAILURE() << "read a bad controller: " << c.where;
        } catch (const AssetError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(path), std::string::npos) << message;
            EXPECT_NE(message.find(c.where), std::string::npos) << message;
        }
    }
}

TEST_F(AnimatorTest, TheSamplePersonWalksWithItsLegsInTurnAndCarriesOverIt) {
    testing::CopyPerson(world.folder);
    SceneObject& person = world.scene.Create("Person");
    person.AddBehaviour<ModelRenderer>().modelPath("models/person.json");
    Animator& animator = person.AddBehaviour<Animator>();
    animator.controllerPath("animations/person.controller.json");
    const SceneObject& left = *person.Find("hips/thighLeft");
    const SceneObject& right = *person.Find("hips/thighRight");
    const SceneObject& upperArm = *person.Find("hips/torso/upperArmLeft");

    animator.SetFloat("speed", 1.4f);
    float widest = 0.0f;
    for (int frame = 0; frame < 48; ++frame) {  // one walk cycle at 60 frames a second
        world.Frame();
        const float apart = Pitch(left) - Pitch(right);
        widest = std::max(widest, std::abs(apart));
        // The legs swing opposite ways: one forward while the other is back.
        if (std::abs(Pitch(left)) > 15.0f) {
            EXPECT_LT(Pitch(left) * Pitch(right), 0.0f);
        }
    }
    EXPECT_GT(widest, 35.0f);

    animator.SetBool("carrying", true);
    world.Frames(30);
    // Both arms held out in front, whatever the legs do.
    const glm::vec3 hand = upperArm.transform().TransformPoint({0.0f, -0.3f, 0.0f});
    const glm::vec3 shoulder = upperArm.transform().position();
    EXPECT_GT(hand.z - shoulder.z, 0.15f);
    EXPECT_GT(std::abs(Pitch(left) - Pitch(right)), 1.0f);
}

// A gone animator gives back what it bound to its model, and the next one of the same controller
// and model binds into it: that one poses to the bit as one that binds afresh, with nothing of
// the gone one's play (cursors, last samples, rotations written) left in it.
TEST_F(AnimatorTest, WhatAGoneAnimatorGaveBackPosesAsFreshRoom) {
    testing::CopyPerson(world.folder);
    const auto addPerson = [&]() -> Animator& {
        SceneObject& person = world.scene.Create("Person");
        person.AddBehaviour<ModelRenderer>().modelPath("models/person.json");
        Animator& animator = person.AddBehaviour<Animator>();
        animator.controllerPath("animations/person.controller.json");
        return animator;
    };
    Animator& gone = addPerson();
    const AnimationController& controller = *gone.controller();
    const Model& model = *gone.object().GetBehaviour<ModelRenderer>()->model();
    gone.SetFloat("speed", 3.0f);
    gone.SetBool("carrying", true);
    world.Frames(50);
    world.scene.Destroy(&gone.object());
    world.Frame();
    AnimationLibrary& library = world.bindings.animations();
    AnimatorBuffers spare;
    ASSERT_TRUE(library.TakeBack(controller, model, spare)) << "nothing was given back";
    library.GiveBack(controller, model, std::move(spare));

    Animator& reused = addPerson();
    Animator& fresh = addPerson();
    EXPECT_FALSE(library.TakeBack(controller, model, spare)) << "the next animator took none";
    const ModelRenderer& reusedModel = *reused.object().GetBehaviour<ModelRenderer>();
    const ModelRenderer& freshModel = *fresh.object().GetBehaviour<ModelRenderer>();
    for (int frame = 0; frame < 90; ++frame) {
        for (Animator* animator : {&reused, &fresh}) {
            animator->SetFloat("speed", frame < 40 ? 1.4f : 3.0f);
            if (frame == 20) animator->SetBool("carrying", true);
        }
        world.Frame();
        for (std::size_t node = 0; node < model.nodes.size(); ++node) {
            const Transform& a = reusedModel.node(node)->transform();
            const Transform& b = freshModel.node(node)->transform();
            ASSERT_EQ(a.localRotation(), b.localRotation())
                << "node " << node << ", frame " << frame;
            ASSERT_EQ(a.localPosition(), b.localPosition())
                << "node " << node << ", frame " << frame;
        }
    }
}

}  // namespace
}  // namespace engine
