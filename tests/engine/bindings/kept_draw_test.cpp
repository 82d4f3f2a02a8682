// The kept world draw list against one read afresh: two scenes made alike take the same changes,
// frame after frame; the first draws its kept list, the second reads its whole scene again each
// frame, and the two lists must be the same to the bit. Each scene reads only its own
// transforms, so the kept one is told of changes only as it would be in the game.

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bound_scene.h"
#include "engine/bindings/kept_draw_list.h"
#include "engine/bindings/model_renderer.h"
#include "engine/bindings/world_draw.h"
#include "engine/bindings/world_text.h"
#include "engine/math/rotation.h"
#include "engine/particles/particle_burst.h"
#include "engine/render/offscreen_fixture.h"

namespace engine {
namespace {

const char* kLamp = R"({"name": "lamp", "nodes": [
  {"name": "base", "parts": [{"shape": "cylinder", "radius": 0.2, "height": 0.1, "colour": "grey"}]},
  {"name": "arm", "parent": "base", "at": [0, 0.1, 0], "turn": [0, 0, 30],
   "parts": [{"shape": "capsule", "radius": 0.03, "height": 0.6, "colour": "coral", "at": [0, 0.3, 0]}]},
  {"name": "shade", "parent": "arm", "at": [0, 0.6, 0],
   "parts": [{"shape": "cone", "radius": 0.15, "height": 0.2, "colour": "yellow"}]},
  {"name": "socket", "parent": "shade"}]})";

const char* kCrate = R"({"name": "crate", "nodes": [
  {"name": "box", "parts": [{"shape": "sphere", "radius": 0.3, "colour": "tile"}]}]})";

// A camera; a room of scenery (two lamps merged as one batch); a lamp with a price over it and
// a second lamp hanging from its socket; a walking person; sparks.
const char* kScene = R"({"type": "Scene", "objects": [
  {"name": "Camera", "transform": {"position": [0, 5.5, -5], "rotation": [45, 0, 0]},
   "behaviours": [{"type": "CameraView", "fieldOfView": 45}]},
  {"name": "Room", "transform": {"position": [-2, 0, 1]}, "children": [
     {"name": "Left", "behaviours": [{"type": "ModelRenderer", "model": "models/lamp.json"}]},
     {"name": "Right", "transform": {"position": [1, 0, 0]},
      "behaviours": [{"type": "ModelRenderer", "model": "models/lamp.json"}]}]},
  {"name": "Stand", "transform": {"position": [1, 0, 2]}, "behaviours": [
     {"type": "ModelRenderer", "model": "models/lamp.json",
      "colours": [{"name": "coral", "colour": "#3FA34D"}]},
     {"type": "WorldText", "text": "$25", "offset": [0, 1, 0]}]},
  {"name": "Person", "transform": {"position": [0, 0, 0], "rotation": [0, 200, 0]},
   "behaviours": [
     {"type": "ModelRenderer", "model": "models/person.json"},
     {"type": "Animator", "controller": "animations/person.controller.json"}]},
  {"name": "Sparks", "transform": {"position": [1.5, 0.2, 1]},
   "behaviours": [{"type": "ParticleBurst", "count": 6, "colours": [{"colour": "#E8453C"}]}]}
]})";

struct Gym {
    testing::BoundScene world;

    Gym() {
        testing::CopyPerson(world.folder);
        world.folder.Write("models/lamp.json", kLamp);
        world.folder.Write("models/crate.json", kCrate);
        world.folder.Write("scenes/gym.json", kScene);
        world.scene.Load(world.assets, "scenes/gym.json");
        // A lamp hung from the stand's socket: a renderer below another's node.
        SceneObject& hung = world.scene.Create("Hung", Find("Stand/base/arm/shade/socket"));
        hung.transform().localPosition({0.0f, -0.3f, 0.0f});
        hung.AddBehaviour<ModelRenderer>().modelPath("models/lamp.json");
    }

    SceneObject* Find(const char* path) const {
        SceneObject* found = world.scene.Find(path);
        if (!found) throw std::runtime_error(std::string("no ") + path);
        return found;
    }
    template <class T>
    T& Get(const char* path) const {
        return *Find(path)->GetBehaviour<T>();
    }
};

bool Same(const WorldInstance& a, const WorldInstance& b) {
    bool same = a.mesh == b.mesh && a.firstNode == b.firstNode && a.nodeCount == b.nodeCount &&
                a.glow == b.glow && a.castsShadow == b.castsShadow && a.batch == b.batch &&
                std::memcmp(&a.world, &b.world, sizeof(a.world)) == 0 &&
                std::memcmp(&a.colour, &b.colour, sizeof(a.colour)) == 0;
    for (int i = 0; i < kWorldPaints; ++i)
        same = same && std::memcmp(&a.paints[i], &b.paints[i], sizeof(a.paints[i])) == 0;
    return same;
}

bool Same(const WorldLabel& a, const WorldLabel& b) {
    return std::memcmp(&a.anchor, &b.anchor, sizeof(a.anchor)) == 0 && a.text.utf8 == b.text.utf8 &&
           a.text.pixelSize == b.text.pixelSize && a.text.colour == b.text.colour &&
           a.worldSize == b.worldSize && a.lift == b.lift && a.panel == b.panel &&
           a.givesWay == b.givesWay;
}

bool Same(const WorldParticle& a, const WorldParticle& b) {
    return std::memcmp(&a.position, &b.position, sizeof(a.position)) == 0 &&
           std::memcmp(&a.rotation, &b.rotation, sizeof(a.rotation)) == 0 && a.size == b.size &&
           a.colour == b.colour && a.round == b.round;
}

template <class T>
void ExpectSame(const std::vector<T>& kept, const std::vector<T>& fresh, const std::string& what) {
    ASSERT_EQ(kept.size(), fresh.size()) << what;
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_TRUE(Same(kept[i], fresh[i])) << what << " " << i;
}

// What both scenes go through, frame after frame.
struct Change {
    const char* name;
    std::function<void(Gym&)> apply;
    int frames = 3;
};

const std::vector<Change>& Changes() {
    static const std::vector<Change> changes = {
        {"nothing", [](Gym&) {}},
        {"a node turns",
         [](Gym& gym) {
             gym.Find("Room/Left/base/arm")->transform().localRotation(EulerDegrees({0, 0, -45}));
         }},
        {"a parent moves",
         [](Gym& gym) {
             gym.Find("Room")->transform().position({-3, 0, 2});
         }},
        {"a node's subtree is hidden",
         [](Gym& gym) { gym.Find("Stand/base/arm")->SetActive(false); }},
        {"it is shown again", [](Gym& gym) { gym.Find("Stand/base/arm")->SetActive(true); }},
        {"a renderer's object is hidden",
         [](Gym& gym) { gym.Find("Room/Right")->SetActive(false); }},
        {"it is shown again", [](Gym& gym) { gym.Find("Room/Right")->SetActive(true); }},
        {"a renderer is disabled with its parent",
         [](Gym& gym) { gym.Find("Room")->SetActive(false); }},
        {"and enabled", [](Gym& gym) { gym.Find("Room")->SetActive(true); }},
        {"a tint",
         [](Gym& gym) {
             gym.Get<ModelRenderer>("Room/Left").tint(Colour(0.5f, 0.8f, 1.0f, 1.0f));
         }},
        {"glow and shadows",
         [](Gym& gym) {
             gym.Get<ModelRenderer>("Room/Left").glow(0.3f);
             gym.Get<ModelRenderer>("Room/Right").castsShadows(false);
         }},
        {"a painted colour",
         [](Gym& gym) { gym.Get<ModelRenderer>("Stand").repaint("coral", Colour(1, 0, 0, 1)); }},
        {"a new name repainted",
         [](Gym& gym) { gym.Get<ModelRenderer>("Stand").repaint("yellow", Colour(0, 0, 1, 1)); }},
        {"scenery goes under another parent",
         [](Gym& gym) { gym.Find("Room/Right")->SetParent(gym.Find("Person"), false); }},
        {"an object first in the order moves last",
         [](Gym& gym) { gym.Find("Room")->SetParent(gym.Find("Sparks")); }},
        {"a node is destroyed",
         [](Gym& gym) { gym.world.scene.Destroy(gym.Find("Stand/base/arm/shade")); }},
        {"another model",
         [](Gym& gym) { gym.Get<ModelRenderer>("Stand").modelPath("models/crate.json"); }},
        {"a renderer is added",
         [](Gym& gym) {
             SceneObject& added = gym.world.scene.Create("Added", gym.Find("Sparks/Room"));
             added.AddBehaviour<ModelRenderer>().modelPath("models/crate.json");
         }},
        {"a renderer is destroyed",
         [](Gym& gym) { gym.world.scene.Destroy(gym.Find("Sparks/Room/Left")); }},
        {"the label's text changes", [](Gym& gym) { gym.Get<WorldText>("Stand").text("$40"); }},
        {"the label moves",
         [](Gym& gym) {
             gym.Find("Stand")->transform().position({2, 0, 2});
         }},
        {"the label goes under another parent",
         [](Gym& gym) { gym.Find("Stand")->SetParent(gym.Find("Person")); }},
        {"and moves with it",
         [](Gym& gym) {
             gym.Find("Person")->transform().position({0, 0, 1});
         }},
        // The old nodes' followers must be gone before the renderer's go: the destroyed node
        // is still below the object that moves until the frame ends.
        {"a node goes, the model changes and the object moves, in one frame",
         [](Gym& gym) {
             gym.world.scene.Destroy(gym.Find("Person/Stand/box"));
             gym.Get<ModelRenderer>("Person/Stand").modelPath("models/lamp.json");
             gym.Find("Person/Stand")->transform().position({1, 0, 1});
         }},
        // Joins and leaves in the middle of the list, beside spans added afresh before and after
        // them, and a burst whose count changes ahead of another's.
        {"a renderer and a burst join in the middle while those either side move",
         [](Gym& gym) {
             SceneObject& middle = gym.world.scene.Create("Middle", gym.Find("Person"));
             middle.AddBehaviour<ModelRenderer>().modelPath("models/crate.json");
             middle.AddBehaviour<ParticleBurst>().count(4);
             gym.Find("Person")->transform().position({0, 0, 1.5f});
             gym.Find("Sparks/Room/Added")->transform().localPosition({0.5f, 0, 0});
         }},
        {"both bursts fly",
         [](Gym& gym) {
             gym.Get<ParticleBurst>("Person/Middle").Play();
             gym.Get<ParticleBurst>("Sparks").Play();
         },
         20},
        {"the middle one is thrown again as they land",
         [](Gym& gym) { gym.Get<ParticleBurst>("Person/Middle").Play(); }, 40},
        {"the one in the middle goes while a label before it and a model after change",
         [](Gym& gym) {
             gym.world.scene.Destroy(gym.Find("Person/Middle"));
             gym.Get<WorldText>("Person/Stand").text("$55");
             gym.Get<ModelRenderer>("Sparks/Room/Added").tint(Colour(0.3f, 0.6f, 0.9f, 1.0f));
         }},
        {"a model in the middle grows while the last renderer goes",
         [](Gym& gym) {
             gym.Get<ModelRenderer>("Person/Right").modelPath("models/person.json");
             gym.world.scene.Destroy(gym.Find("Sparks/Room/Added"));
         }},
        {"a renderer joins last",
         [](Gym& gym) {
             SceneObject& last = gym.world.scene.Create("Last", gym.Find("Sparks"));
             last.AddBehaviour<ModelRenderer>().modelPath("models/crate.json");
         }},
        {"and goes, alone", [](Gym& gym) { gym.world.scene.Destroy(gym.Find("Sparks/Last")); }},
        {"sparks fly", [](Gym& gym) { gym.Get<ParticleBurst>("Sparks").Play(); }},
        {"the sparks land", [](Gym&) {}, 300},
    };

    return changes;
}

// Plays the table of changes on `kept` and on a twin, frame by frame, and hands `check` each
// frame's kept list beside the twin's scene read afresh; it stops at the first fatal failure.
template <class Check>
void PlayBesideATwin(Gym& kept, Check check) {
    Gym fresh;
    WorldDrawList read;
    for (const Change& change : Changes()) {
        change.apply(kept);
        change.apply(fresh);
        for (int frame = 0; frame < change.frames; ++frame) {
            kept.world.Frame();
            fresh.world.Frame();
            const std::string where = std::string(change.name) + ", frame " + std::to_string(frame);
            WorldDrawList* list = KeptWorldDrawList(kept.world.scene);
            ASSERT_NE(list, nullptr) << where;
            ASSERT_TRUE(BuildWorldDrawList(fresh.world.scene, read)) << where;
            check(*list, read, where);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(KeptDrawList, StaysWhatReadingTheSceneAfreshGives) {
    Gym kept;
    PlayBesideATwin(
        kept, [](const WorldDrawList& list, const WorldDrawList& read, const std::string& where) {
            ExpectSame(list.instances, read.instances, where + ": instances");
            ASSERT_EQ(list.nodes.size(), read.nodes.size()) << where;
            EXPECT_EQ(std::memcmp(list.nodes.data(), read.nodes.data(),
                                  read.nodes.size() * sizeof(glm::mat4)),
                      0)
                << where << ": nodes";
            ExpectSame(list.particles, read.particles, where + ": particles");
            ExpectSame(list.labels, read.labels, where + ": labels");
        });
    if (HasFatalFailure()) return;
    // What stands still is not read again: of the graphics, the walking person and the sparks
    // (which are never kept) are added afresh in a quiet frame, and nothing else.
    EXPECT_EQ(kept.world.bindings.keptDraw().redone(), 2u);
    EXPECT_FALSE(kept.world.bindings.keptDraw().relaid());
}

// Drawn frame after frame, the kept list tells the renderer what changed and the renderer redoes
// only that (merging, culling, packing, uploading): each frame must be the picture that a
// renderer told nothing draws of the same scene read afresh.
class KeptDrawRender : public OffscreenTest {
protected:
    static constexpr glm::ivec2 kSize{80, 80};

    // One frame of `list`, drawn by `by`.
    static void DrawFrame(Renderer& by, const WorldDrawList& list) {
        by.BeginFrame(kSize, {0.0f, 0.0f, 0.0f, 1.0f});
        by.DrawWorld(list);
        by.EndFrame();
    }
};

TEST_F(KeptDrawRender, EachFrameIsTheSceneReadAndDrawnAfresh) {
    context->Resize(kSize);
    Renderer told;
    auto draw = [&](Renderer& by, const WorldDrawList& list) {
        DrawFrame(by, list);
        return by.ReadPixels();
    };
    Gym kept;
    int toldFrames = 0;
    PlayBesideATwin(
        kept, [&](const WorldDrawList& list, const WorldDrawList& read, const std::string& where) {
            const std::vector<uint8_t> drawn = draw(told, list);
            toldFrames += told.worldStats().told ? 1 : 0;
            ASSERT_TRUE(drawn == draw(*renderer, read)) << where;
        });
    if (HasFatalFailure()) return;
    // Every frame after the first is drawn from what it was told.
    int frames = 0;
    for (const Change& change : Changes()) frames += change.frames;
    EXPECT_EQ(toldFrames, frames - 1);
}

// Told what changed, the renderer draws what it draws of the scene read afresh, and no more:
// the same instances in view and casting, in the same calls (a batch member that only moved is
// drawn in its batch, not also on its own).
TEST_F(KeptDrawRender, DrawsNoMoreThanTheSceneReadAfresh) {
    context->Resize(kSize);
    Renderer told;
    auto draw = [&](Renderer& by, const WorldDrawList& list) {
        DrawFrame(by, list);
        return by.worldStats();
    };
    Gym kept;
    PlayBesideATwin(
        kept, [&](const WorldDrawList& list, const WorldDrawList& read, const std::string& where) {
            const WorldStats toldStats = draw(told, list);
            const WorldStats freshStats = draw(*renderer, read);
            EXPECT_EQ(toldStats.drawn, freshStats.drawn) << where;
            EXPECT_EQ(toldStats.shadowCasters, freshStats.shadowCasters) << where;
            EXPECT_EQ(toldStats.drawCalls, freshStats.drawCalls) << where;
        });
}

}  // namespace
}  // namespace engine
