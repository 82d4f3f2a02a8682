// A whole small scene drawn offscreen through its own camera, and strips of the sample person's
// motion to look at. The pictures land in the test's working directory: bound_scene.png,
// person_walk.png, person_run.png and person_carry.png.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/bindings/bound_scene.h"
#include "engine/bindings/camera_view.h"
#include "engine/bindings/model_renderer.h"
#include "engine/bindings/world_draw.h"
#include "engine/math/rotation.h"
#include "engine/render/offscreen_fixture.h"

namespace engine {
namespace {

// The tiles are 0.1 thick and set 0.05 below the origin, so their top lies at y = 0, the height at
// which the person stands.
const char* kFloor = R"({"name": "floor", "nodes": [{"name": "tiles", "parts": [
  {"shape": "panel", "size": [8, 0.1, 8], "radius": 0.3, "rim": 0.03, "colour": "tile", "at": [0, -0.05, 0]}]}]})";

// The camera stands 5.5 up and 5 back, tipped 45 degrees, so its middle ray drops as fast as it
// goes forward: it passes 0.5 above the origin, where the person stands. That is why the test can
// look for the shirt in the middle of the picture.
const char* kScene = R"({"type": "Scene", "objects": [
  {"name": "Camera", "transform": {"position": [0, 5.5, -5], "rotation": [45, 0, 0]},
   "behaviours": [{"type": "CameraView", "fieldOfView": 45}]},
  {"name": "Light", "behaviours": [{"type": "LightSettings", "sunIntensity": 1.2,
                                     "horizonColour": "#BFE3F7"}]},
  {"name": "Floor", "behaviours": [
     {"type": "ModelRenderer", "model": "models/floor.json", "castsShadows": false},
     {"type": "NavigationFloor", "size": [8, 8]}]},
  {"name": "Person", "transform": {"position": [0, 0, 0], "rotation": [0, 200, 0]},
   "behaviours": [
     {"type": "ModelRenderer", "model": "models/person.json",
      "colours": [{"name": "coral", "colour": "#3FA34D"}]},
     {"type": "Animator", "controller": "animations/person.controller.json"},
     {"type": "WorldText", "text": "Hi!", "size": 36, "offset": [0, 1.9, 0], "panel": true,
      "panelColour": "#FFFFFF", "colour": "#4A2470"},
     {"type": "BoxCollider", "size": [0.6, 0.6]}]},
  {"name": "Confetti", "transform": {"position": [1.5, 0.2, 1]},
   "behaviours": [{"type": "ParticleBurst", "count": 60, "playOnStart": true,
      "colours": [{"colour": "#E8453C"}, {"colour": "#F7C531"}, {"colour": "#3D9BE9"}]}]}
]})";

class SceneRenderTest : public OffscreenTest {
protected:
    // The files are written before a test body runs, because the scene and the model renderers
    // look them up by these paths when they load.
    SceneRenderTest() {
        testing::CopyPerson(world.folder);
        world.folder.Write("models/floor.json", kFloor);
        world.folder.Write("scenes/test.json", kScene);
    }

    // Draws the scene as it stands and does not move time on, so a caller that wants a new pose
    // must run world.Frame first. The result has four bytes to a pixel, red first, in rows of
    // size.x pixels.
    std::vector<uint8_t> Draw(glm::ivec2 size) {
        WorldDrawList list;
        EXPECT_TRUE(BuildWorldDrawList(world.scene, list));
        context->Resize(size);
        renderer->BeginFrame(size, {0.0f, 0.0f, 0.0f, 1.0f});
        renderer->DrawWorld(list);
        renderer->EndFrame();
        return renderer->ReadPixels();
    }

    // Draws `frames` pictures over `seconds` into `cells`, and returns them side by side.
    std::vector<uint8_t> Strip(int frames, float seconds, glm::ivec2 cell,
                               std::vector<std::vector<uint8_t>>& cells) {
        // Eight cells of 160 by 240 make a strip 1280 pixels wide, which takes 1280 * 240 * 4 =
        // 1,228,800 bytes.
        std::vector<uint8_t> strip(std::size_t(cell.x * frames * cell.y) * 4);
        for (int i = 0; i < frames; ++i) {
            // Time moves on before the drawing, so the first cell already shows one step: 0.8
            // seconds over 8 frames is 0.1 seconds a cell.
            world.Frame(seconds / float(frames));
            cells.push_back(Draw(cell));
            for (int y = 0; y < cell.y; ++y) {
                // Copies one row of a cell into its place in the wide row. With cells 160 wide and
                // 8 frames, row 1 of cell 2 starts at pixel (1 * 8 + 2) * 160 = 1600, which is
                // column 320 of the strip's row 1.
                std::copy_n(&cells.back()[std::size_t(y * cell.x) * 4], cell.x * 4,
                            &strip[std::size_t((y * frames + i) * cell.x) * 4]);
            }
        }
        return strip;
    }

    static std::string Here(const char* file) {
        return (std::filesystem::current_path() / file).string();
    }

    testing::BoundScene world;
};

TEST_F(SceneRenderTest, ASceneDrawsThroughItsOwnCamera) {
    world.scene.Load(world.assets, "scenes/test.json");
    world.Frames(20);
    const glm::ivec2 size(270, 480);
    const std::vector<uint8_t> pixels = Draw(size);
    // The picture is saved before the checks on it, so it is there to look at when one of them
    // fails.
    ASSERT_TRUE(Renderer::SavePng(Here("bound_scene.png"), size, pixels));

    const WorldStats& stats = renderer->worldStats();
    EXPECT_EQ(stats.instances, 2);  // the floor, and the person with a matrix per node
    // Both models stand in view, so none may be left out of the drawing.
    EXPECT_EQ(stats.drawn, stats.instances);
    EXPECT_EQ(stats.labels, 1);
    // The count equals the burst's own, so the particles must all still be alive after the 20
    // frames.
    EXPECT_EQ(stats.particles, 60);

    // The middle of the frame shows the person's green shirt, repainted from coral.
    int green = 0;
    // The middle third each way is x from 90 to 179 and y from 160 to 319, which is 14,400 pixels.
    // Asking green to lead both red and blue by more than 30 passes over white, grey and black.
    for (int y = size.y / 3; y < size.y * 2 / 3; ++y) {
        for (int x = size.x / 3; x < size.x * 2 / 3; ++x) {
            const uint8_t* p = &pixels[std::size_t(y * size.x + x) * 4];
            if (p[1] > p[0] + 30 && p[1] > p[2] + 30) ++green;
        }
    }
    EXPECT_GT(green, 100);
}

TEST_F(SceneRenderTest, ThePersonWalksRunsAndCarriesInStrips) {
    SceneObject& camera = world.scene.Create("Camera");
    // The camera looks along X at the person, who is left unturned at the origin, so the strides
    // are seen from the side.
    camera.transform().position({-4.6f, 1.0f, 0.0f});
    camera.transform().rotation(EulerDegrees({0.0f, 90.0f, 0.0f}));
    camera.AddBehaviour<CameraView>().fieldOfView(35.0f);
    SceneObject& floor = world.scene.Create("Floor");
    floor.AddBehaviour<ModelRenderer>().modelPath("models/floor.json");
    SceneObject& person = world.scene.Create("Person");
    person.AddBehaviour<ModelRenderer>().modelPath("models/person.json");
    Animator& animator = person.AddBehaviour<Animator>();
    animator.controllerPath("animations/person.controller.json");

    const glm::ivec2 cell(160, 240);
    struct Motion {
        const char* file;
        float speed;
        bool carrying;
        float cycle;  // seconds
    };
    const Motion motions[] = {{"person_walk.png", 1.4f, false, 0.8f},
                              {"person_run.png", 3.2f, false, 0.6f},
                              {"person_carry.png", 1.4f, true, 0.8f}};
    for (const Motion& motion : motions) {
        // One animator goes through the motions in turn, so each starts from the one before. Both
        // parameters are set every time, or carrying would keep its last value.
        animator.SetFloat("speed", motion.speed);
        animator.SetBool("carrying", motion.carrying);
        world.Frames(60);  // settle into the motion
        // The cells are new for each motion, so cells[0] and cells[4] below belong to the strip
        // just drawn.
        std::vector<std::vector<uint8_t>> cells;
        const std::vector<uint8_t> strip = Strip(8, motion.cycle, cell, cells);
        ASSERT_TRUE(Renderer::SavePng(Here(motion.file), {cell.x * 8, cell.y}, strip));
        // Half a cycle on, the legs have changed places: the pictures differ.
        int changed = 0;
        // Cell 4 comes four steps after cell 0: 0.4 seconds of the 0.8 second walk, 0.3 of the 0.6
        // second run. Only the red byte of each pixel is compared, and the step of 4 moves from
        // one pixel to the next.
        for (std::size_t p = 0; p < cells[0].size(); p += 4)
            if (std::abs(int(cells[0][p]) - int(cells[4][p])) > 40) ++changed;
        EXPECT_GT(changed, 200) << motion.file;
    }
}

}  // namespace
}  // namespace engine
