// Models in the scene: node objects, parts drawn where the nodes are, and the world draw list
// read from the scene's camera, light, models and labels.

#include "engine/bindings/model_renderer.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "bound_scene.h"
#include "engine/assets/asset_error.h"
#include "engine/bindings/camera_view.h"
#include "engine/bindings/light_settings.h"
#include "engine/bindings/world_draw.h"
#include "engine/bindings/world_text.h"
#include "engine/math/rotation.h"
#include "engine/models/mesh_cache.h"

namespace engine {
namespace {

// A lamp: a base with no parent, an arm turned on it, a shade on the arm, and a node of no parts.
const char* kLamp = R"({
  "name": "lamp",
  "nodes": [
    { "name": "base", "parts": [ { "shape": "cylinder", "radius": 0.2, "height": 0.1, "colour": "grey" } ] },
    { "name": "arm", "parent": "base", "at": [0, 0.1, 0], "turn": [0, 0, 30],
      "parts": [ { "shape": "capsule", "radius": 0.03, "height": 0.6, "colour": "coral", "at": [0, 0.3, 0] } ] },
    { "name": "shade", "parent": "arm", "at": [0, 0.6, 0],
      "parts": [ { "shape": "cone", "radius": 0.15, "height": 0.2, "colour": "yellow" } ] },
    { "name": "socket", "parent": "shade" }
  ]
})";

// Each test runs on a fresh fixture, so mesh and object counts start from the same state whatever
// ran before. The constructor writes the lamp file into the bound scene's folder before a renderer
// can ask for it. Tests then look at the result from two sides: the node objects that loading a
// model puts under the renderer's object, and the draw list that AddToWorld fills from those
// nodes.
class ModelRendererTest : public ::testing::Test {
protected:
    ModelRendererTest() { world.folder.Write("models/lamp.json", kLamp); }

    // Loads the model last, with the object already placed and the renderer already attached. The
    // node objects exist on return, without a frame having run, and the scene keeps ownership of
    // what is returned by reference.
    ModelRenderer& AddLamp(const char* name, glm::vec3 at) {
        SceneObject& object = world.scene.Create(name);
        object.transform().position(at);
        ModelRenderer& renderer = object.AddBehaviour<ModelRenderer>();
        renderer.modelPath("models/lamp.json");
        return renderer;
    }

    testing::BoundScene world;
};

TEST_F(ModelRendererTest, MakesAnObjectPerNodeWhereTheNodeSits) {
    ModelRenderer& lamp = AddLamp("Lamp", {2.0f, 0.0f, 1.0f});
    // The socket counts too: a node without parts still gets its object.
    ASSERT_EQ(lamp.nodeCount(), 4u);
    SceneObject* shade = world.scene.Find("Lamp/base/arm/shade");
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(lamp.node("shade"), shade);
    EXPECT_NE(world.scene.Find("Lamp/base/arm/shade/socket"), nullptr);
    EXPECT_EQ(lamp.node("nothing"), nullptr);

    const SceneObject* arm = lamp.node("arm");
    EXPECT_EQ(arm->transform().localPosition(), glm::vec3(0.0f, 0.1f, 0.0f));
    const glm::quat turn = EulerDegrees({0.0f, 0.0f, 30.0f});
    // The dot product of two unit quaternions is 1 when they are the same rotation with the same
    // sign.
    EXPECT_NEAR(glm::dot(arm->transform().localRotation(), turn), 1.0f, 1e-6f);
    // The shade sits 0.6 m up the arm, which leans 30 degrees toward -X.
    const glm::vec3 expected = glm::vec3(2.0f, 0.1f, 1.0f) + turn * glm::vec3(0.0f, 0.6f, 0.0f);
    // Turned 30 degrees, the 0.6 m offset becomes about (-0.3, 0.52, 0), so the shade should stand
    // near (1.7, 0.62, 1).
    const glm::vec3 shadeAt = shade->transform().position();
    EXPECT_NEAR(glm::distance(shadeAt, expected), 0.0f, 1e-5f);
    // The expected point uses the same turn as the arm, so a flipped turning direction would pass
    // the distance check. This one fixes the lean toward -X.
    EXPECT_LT(shadeAt.x, 2.0f);
}

TEST_F(ModelRendererTest, PartsFollowTheirNodesAndHideWithThem) {
    ModelRenderer& lamp = AddLamp("Lamp", {0.0f, 0.0f, 0.0f});
    WorldDrawList list;
    lamp.AddToWorld(list);
    ASSERT_EQ(list.instances.size(), 1u);  // the whole lamp, a matrix per node
    EXPECT_EQ(list.instances[0].nodeCount, 4u);
    ASSERT_EQ(list.nodes.size(), 4u);

    // Animation moves joints as plain transforms: the arm swings, and the shade goes with it.
    lamp.node("arm")->transform().localRotation(EulerDegrees({0.0f, 0.0f, -45.0f}));
    // AddToWorld appends to what the list holds, so without clearing, the second pass would leave
    // eight matrices instead of four.
    list.clear();
    lamp.AddToWorld(list);
    ASSERT_EQ(list.nodes.size(), 4u);
    // Matrices come in the order the file lists its nodes: base 0, arm 1, shade 2, socket 3.
    EXPECT_EQ(list.nodes[1], lamp.node("arm")->transform().worldMatrix());
    EXPECT_EQ(list.nodes[2], lamp.node("shade")->transform().worldMatrix());
    // Column 3 of the matrix is the translation. At -45 degrees the shade's x is 0.6 * sin(45),
    // about 0.42.
    EXPECT_GT(list.nodes[2][3].x, 0.3f);  // leaning toward +X now

    // A hidden node, and all below it, is drawn with no size.
    lamp.node("arm")->SetActive(false);
    list.clear();
    lamp.AddToWorld(list);
    ASSERT_EQ(list.instances.size(), 1u);
    EXPECT_EQ(list.nodes[0], lamp.node("base")->transform().worldMatrix());
    // Hidden nodes keep their places, so node indices stored in the mesh still match. A zero
    // matrix collapses their vertices to a single point.
    for (size_t node = 1; node < 4; ++node) EXPECT_EQ(list.nodes[node], glm::mat4(0.0f));
    lamp.node("base")->SetActive(false);
    list.clear();
    lamp.AddToWorld(list);
    EXPECT_TRUE(list.instances.empty());  // nothing shown adds nothing
    EXPECT_TRUE(list.nodes.empty());
}

TEST_F(ModelRendererTest, RepaintingPaintsPerInstanceAndTintMultipliesEverything) {
    ModelRenderer& plain = AddLamp("Plain", {0.0f, 0.0f, 0.0f});
    ModelRenderer& red = AddLamp("Red", {1.0f, 0.0f, 0.0f});
    ModelRenderer& blue = AddLamp("Blue", {2.0f, 0.0f, 0.0f});
    // Taken after all three lamps have loaded, so the differences below come from repainting
    // alone.
    const std::size_t meshesBefore = world.bindings.meshes().size();
    red.repaint("coral", {1.0f, 0.0f, 0.0f, 1.0f});
    const std::size_t meshesAfter = world.bindings.meshes().size();
    EXPECT_EQ(meshesAfter, meshesBefore + 1);  // the coral parts are marked for painting...
    blue.repaint("coral", {0.0f, 0.0f, 1.0f, 1.0f});
    // A second repaint of the same name replaces the first, so the lamp called red ends up green
    // in the paints checked below.
    red.repaint("coral", {0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(world.bindings.meshes().size(), meshesAfter);  // ...once, whatever the colour

    WorldDrawList list;
    plain.AddToWorld(list);
    red.AddToWorld(list);
    blue.AddToWorld(list);
    ASSERT_EQ(list.instances.size(), 3u);
    EXPECT_NE(list.instances[0].mesh, list.instances[1].mesh);
    EXPECT_EQ(list.instances[1].mesh, list.instances[2].mesh);
    // Zero alpha marks a paint slot that is not in use.
    EXPECT_EQ(list.instances[0].paints[0].a, 0.0f);  // its own colours
    EXPECT_EQ(list.instances[1].paints[0], Colour(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(list.instances[2].paints[0], Colour(0.0f, 0.0f, 1.0f, 1.0f));
    const MeshData& lamp = world.bindings.meshes().mesh(list.instances[1].mesh);
    int painted = 0;
    // Vertex paint numbers count from one: a vertex marked 1 takes its colour from paints[0].
    for (const MeshVertex& vertex : lamp.vertices) painted += vertex.paint == 1 ? 1 : 0;
    // Rules out an empty mesh, for which the loop below would pass without checking anything.
    EXPECT_GT(painted, 0);
    for (const MeshVertex& vertex : lamp.vertices)
        EXPECT_EQ(vertex.paint == 1, vertex.node == 1);  // the arm alone is coral

    // Names past those an instance can paint are baked, a mesh per colour.
    red.repaint("grey", {0.2f, 0.2f, 0.2f, 1.0f});
    red.repaint("yellow", {0.9f, 0.9f, 0.0f, 1.0f});
    // Counted after yellow's first repaint, so the next line measures a change of colour alone.
    // Unlike coral's, it costs another mesh.
    const std::size_t baked = world.bindings.meshes().size();
    red.repaint("yellow", {0.9f, 0.5f, 0.0f, 1.0f});
    EXPECT_EQ(world.bindings.meshes().size(), baked + 1);

    plain.tint({0.5f, 0.5f, 0.5f, 1.0f});
    plain.castsShadows(false);
    list.clear();
    plain.AddToWorld(list);
    EXPECT_EQ(list.instances[0].colour, Colour(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FALSE(list.instances[0].castsShadow);
}

// Scenery is batched by its owner, the nearest object above that carries more than scenery; a
// renderer beside behaviours of its own, or moved elsewhere, is not batched with it.
TEST_F(ModelRendererTest, SceneryIsBatchedByItsOwner) {
    SceneObject& room = world.scene.Create("Room");
    room.AddBehaviour<WorldText>();
    // Props has no behaviours, so the search for the plant's owner passes over it and reaches
    // Room.
    SceneObject& props = world.scene.Create("Props", &room);
    ModelRenderer& floor = AddLamp("Floor", {0.0f, 0.0f, 0.0f});
    floor.object().SetParent(&room);
    ModelRenderer& plant = AddLamp("Plant", {1.0f, 0.0f, 0.0f});
    plant.object().SetParent(&props);
    ModelRenderer& desk = AddLamp("Desk", {2.0f, 0.0f, 0.0f});
    desk.object().SetParent(&room);
    // This second behaviour is what takes the desk out of batching; its parent is the same as the
    // floor's.
    desk.object().AddBehaviour<WorldText>();
    // A fresh list for each call makes instance 0 the given renderer's own. Batch 0 means not
    // batched.
    auto batchOf = [](const ModelRenderer& renderer) {
        WorldDrawList list;
        renderer.AddToWorld(list);
        return list.instances.at(0).batch;
    };
    EXPECT_NE(batchOf(floor), 0u);
    EXPECT_EQ(batchOf(plant), batchOf(floor));
    EXPECT_EQ(batchOf(desk), 0u);
    plant.object().SetParent(nullptr);
    EXPECT_NE(batchOf(plant), batchOf(floor));
}

TEST_F(ModelRendererTest, ChangingTheModelReplacesTheNodes) {
    world.folder.Write(
        "models/peg.json",
        R"({"nodes": [{"name": "peg", "parts": [{"shape": "sphere", "radius": 0.1}]}]})");
    ModelRenderer& renderer = AddLamp("Thing", {0.0f, 0.0f, 0.0f});
    // Keeps the id rather than a pointer, because the object is about to go; looking up a stale id
    // gives null.
    const ObjectId oldBase = renderer.node("base")->id();
    renderer.modelPath("models/peg.json");
    EXPECT_EQ(world.scene.Get(oldBase), nullptr);
    EXPECT_EQ(renderer.nodeCount(), 1u);
    EXPECT_NE(world.scene.Find("Thing/peg"), nullptr);
    // Lets the frame end, where destroyed objects are freed, before counting. The two left are
    // Thing and its peg.
    world.Frame();
    EXPECT_EQ(world.scene.liveObjectCount(), 2u);
}

TEST_F(ModelRendererTest, ABadModelStopsTheLoadNamingTheObjectAndTheField) {
    world.folder.Write("models/broken.json",
                       R"({"nodes": [{"name": "a", "parts": [{"shape": "blob"}]}]})");
    world.folder.Write("scenes/shop.json", R"({"type": "Scene", "objects": [
        {"name": "Shelf", "behaviours": [{"type": "ModelRenderer", "model": "models/broken.json"}]}]})");
    // Caught by hand rather than with EXPECT_THROW, since the message has to name the object and
    // field, the model file, and the place inside it.
    try {
        world.scene.Load(world.assets, "scenes/shop.json");
        FAIL() << "loaded a broken model";
    } catch (const AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Shelf ModelRenderer.model"), std::string::npos) << message;
        EXPECT_NE(message.find("broken.json"), std::string::npos) << message;
        EXPECT_NE(message.find("/nodes/0/parts/0/shape"), std::string::npos) << message;
    }
}

// Uses a plain Scene instead of the fixture. Adding the behaviour is allowed there; asking it for
// a model is what throws.
TEST(ModelRendererUnbound, NeedsItsSceneBoundToWorlds) {
    Scene scene;
    ModelRenderer& renderer = scene.Create("Lamp").AddBehaviour<ModelRenderer>();
    EXPECT_THROW(renderer.modelPath("models/lamp.json"), std::logic_error);
}

TEST_F(ModelRendererTest, TheWorldDrawListReadsTheSceneCameraLightModelsAndLabels) {
    WorldDrawList list;
    EXPECT_FALSE(BuildWorldDrawList(world.scene, list));  // nothing to look through yet

    // Three cameras with different fields of view show which one is chosen. The hidden one comes
    // first and must be skipped, and the active 40 degree one must win over the later 70.
    SceneObject& hiddenCamera = world.scene.Create("Hidden");
    hiddenCamera.AddBehaviour<CameraView>().fieldOfView(20.0f);
    hiddenCamera.SetActive(false);
    SceneObject& cameraObject = world.scene.Create("Camera");
    cameraObject.transform().position({0.0f, 8.0f, -6.0f});
    cameraObject.transform().rotation(EulerDegrees({50.0f, 0.0f, 0.0f}));
    CameraView& camera = cameraObject.AddBehaviour<CameraView>();
    camera.fieldOfView(40.0f);
    camera.farPlane(90.0f);
    world.scene.Create("Second").AddBehaviour<CameraView>().fieldOfView(70.0f);

    WorldLight evening;
    evening.sunIntensity = 0.4f;
    world.scene.Create("Light").AddBehaviour<LightSettings>().light(evening);
    ModelRenderer& lamp = AddLamp("Lamp", {1.0f, 0.0f, 2.0f});
    WorldText& price = lamp.object().AddBehaviour<WorldText>();
    price.text("$25");
    price.offset({0.0f, 1.0f, 0.0f});

    ASSERT_TRUE(BuildWorldDrawList(world.scene, list));
    EXPECT_EQ(list.meshes, &world.bindings.meshes());
    // The view is set in degrees but the list carries radians, about 0.698 here.
    EXPECT_NEAR(list.camera.verticalFov, glm::radians(40.0f), 1e-6f);
    EXPECT_EQ(list.camera.farPlane, 90.0f);
    EXPECT_EQ(list.camera.position, glm::vec3(0.0f, 8.0f, -6.0f));
    EXPECT_EQ(list.light.sunIntensity, 0.4f);
    EXPECT_EQ(list.instances.size(), 1u);
    ASSERT_EQ(list.labels.size(), 1u);
    EXPECT_EQ(list.labels[0].text.utf8, "$25");
    // The lamp's position (1, 0, 2) plus the label's offset (0, 1, 0).
    EXPECT_EQ(list.labels[0].anchor, glm::vec3(1.0f, 1.0f, 2.0f));

    lamp.object().SetActive(false);
    // The same list is passed again without clearing: unlike AddToWorld, this call starts it
    // afresh. It still succeeds because the camera is active, while the lamp's model and label go
    // together, being on one object.
    ASSERT_TRUE(BuildWorldDrawList(world.scene, list));
    EXPECT_TRUE(list.instances.empty());
    EXPECT_TRUE(list.nodes.empty());
    EXPECT_TRUE(list.labels.empty());
}

}  // namespace
}  // namespace engine
