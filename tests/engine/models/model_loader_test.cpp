/*
 * Checks the way of a model from JSON to something that can be drawn. ParseModel turns text and a
 * palette into nodes and parts, NodeMatrices places the nodes, BakeModel joins their parts into
 * one mesh held by a MeshCache, and AddModel puts that mesh and a matrix per node on a draw list.
 * One small lamp is followed through all of this, with its numbers worked out by hand. The
 * remaining tests feed in faulty models and look at the error text, and read palettes and hex
 * colours.
 */
#include "engine/models/model_loader.h"

#include <string>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/models/mesh_cache.h"
#include "engine/models/model_instances.h"
#include "engine/models/model_mesh.h"

namespace engine {
namespace {

// A child listed before its parent, a palette colour and a hex colour, a turned node.
const char* const kLamp = R"({
  "name": "lamp",
  "nodes": [
    { "name": "shade", "parent": "arm", "at": [0, 0.5, 0],
      "parts": [ { "shape": "cone", "radius": 0.3, "topRadius": 0.1, "height": 0.3,
                   "colour": "#FF8000", "glow": 0.5 } ] },
    { "name": "base",
      "parts": [ { "shape": "cylinder", "radius": 0.3, "height": 0.1, "rim": 0.03,
                   "colour": "charcoal", "at": [0, 0.05, 0] } ] },
    { "name": "arm", "parent": "base", "at": [0, 0.1, 0], "turn": [0, 0, 90],
      "parts": [ { "shape": "capsule", "radius": 0.04, "height": 1.0, "at": [0, 0.5, 0] },
                 { "shape": "sphere", "radius": 0.06 } ] },
    { "name": "empty", "parent": "base" }
  ]
})";

TEST(ModelLoaderTest, ReadsNodesPartsAndColours) {
    const Palette palette = Palette::Standard();
    const Model model = ParseModel(kLamp, "lamp.json", palette);
    EXPECT_EQ(model.name, "lamp");
    ASSERT_EQ(model.nodes.size(), 4u);
    // Parents come before their children, whatever the file's order.
    const int base = model.find("base"), arm = model.find("arm"), shadeNode = model.find("shade");
    // A failed find gives -1, and base is used as an index below, so the test has to stop here if
    // it is missing.
    ASSERT_GE(base, 0);
    EXPECT_EQ(model.nodes[size_t(base)].parent, -1);
    EXPECT_EQ(model.nodes[size_t(arm)].parent, base);
    EXPECT_EQ(model.nodes[size_t(shadeNode)].parent, arm);
    EXPECT_EQ(model.nodes[size_t(model.find("empty"))].parent, base);
    // With each parent at a lower index than its child, one pass from front to back always meets
    // the parent first. A root's -1 fits the same rule.
    for (size_t i = 0; i < model.nodes.size(); ++i) EXPECT_LT(model.nodes[i].parent, int(i));
    EXPECT_EQ(model.find("nothing"), -1);

    const ModelPart& foot = model.nodes[size_t(base)].parts[0];
    EXPECT_EQ(foot.primitive.shape, Shape::Cylinder);
    EXPECT_FLOAT_EQ(foot.primitive.rim, 0.03f);
    EXPECT_EQ(foot.colourName, "charcoal");
    // The name is looked up while parsing, but it is kept next to the colour so that baking can
    // repaint the part by name later.
    EXPECT_EQ(foot.colour, palette.find("charcoal").value());
    const ModelPart& shade = model.nodes[size_t(shadeNode)].parts[0];
    // A colour given as hex has no name, so repainting by name can't reach it. Its green, 80 in
    // hex, is 128 of 255.
    EXPECT_TRUE(shade.colourName.empty());
    EXPECT_NEAR(shade.colour.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(shade.glow, 0.5f);
    EXPECT_EQ(model.nodes[size_t(arm)].parts[0].colourName, "white");  // the default paint

    // The arm turns a quarter about Z, so the shade, half a metre up the arm, sits to the side.
    const std::vector<glm::mat4> matrices = NodeMatrices(model);
    // Column 3 of a matrix holds its translation. The quarter turn takes the shade's (0, 0.5, 0)
    // to half a metre along X, and the arm's own 0.1 is all that is left of the height.
    const glm::vec3 shadeAt = glm::vec3(matrices[size_t(shadeNode)][3]);
    EXPECT_NEAR(shadeAt.y, 0.1f, 1e-5f);
    EXPECT_NEAR(std::abs(shadeAt.x), 0.5f, 1e-5f);

    // A pose replaces the nodes' own transforms.
    std::vector<LocalTransform> pose;
    for (const ModelNode& node : model.nodes) pose.push_back(node.transform);
    // The quaternion is given w first, so this one is no turn at all. The arm stands upright and
    // the shade is at 0.1 + 0.5 = 0.6.
    pose[size_t(arm)].rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(NodeMatrices(model, &pose)[size_t(shadeNode)][3].y, 0.6f, 1e-5f);
    // A pose needs one transform for each node; one short is refused.
    pose.pop_back();
    EXPECT_THROW(NodeMatrices(model, &pose), std::invalid_argument);
}

TEST(ModelLoaderTest, BakesTheModelIntoOnePaintedMeshOfNodes) {
    const Palette palette = Palette::Standard();
    const Model model = ParseModel(kLamp, "lamp.json", palette);
    MeshCache meshes;
    const BakedModel baked = BakeModel(model, meshes);
    ASSERT_NE(baked.mesh, kNoMesh);
    // The cache owns the mesh and this is only a reference to it. It is read again after further
    // bakes into the same cache, so the cache must not move its meshes as it grows.
    const MeshData& mesh = meshes.mesh(baked.mesh);
    ASSERT_EQ(mesh.nodeCount(), 4u);
    const size_t base = size_t(model.find("base")), armNode = size_t(model.find("arm"));
    const size_t shadeNode = size_t(model.find("shade"));
    // A node without parts still keeps its place, so node indices are the same in the mesh and in
    // the model.
    EXPECT_TRUE(mesh.nodeBounds[size_t(model.find("empty"))].empty());  // nothing to draw

    // Each vertex names its node; the arm's are its capsule's and its sphere's.
    const auto& armParts = model.nodes[armNode].parts;
    // The cache also gives the plain mesh of a single primitive. The baked arm must have as many
    // vertices as its two primitives together, with none merged or lost.
    const size_t capsule = meshes.mesh(meshes.Get(armParts[0].primitive)).vertices.size();
    const size_t sphere = meshes.mesh(meshes.Get(armParts[1].primitive)).vertices.size();
    // Keeps the mesh's order. The calls to front() below need the node to have at least one
    // vertex, so they must not be used on the empty one.
    auto verticesOf = [&](size_t node, const MeshData& of) {
        std::vector<MeshVertex> found;
        for (const MeshVertex& vertex : of.vertices)
            if (vertex.node == node) found.push_back(vertex);
        return found;
    };
    EXPECT_EQ(verticesOf(armNode, mesh).size(), capsule + sphere);
    // The capsule is lifted half a metre within its node: it reaches from 0 to 1.
    EXPECT_NEAR(mesh.nodeBounds[armNode].max.y, 1.0f, 1e-4f);
    // The lowest point is the sphere's, of radius 0.06 about the node's origin. The bounds are in
    // the node's own space: the arm's quarter turn does not show in them.
    EXPECT_NEAR(mesh.nodeBounds[armNode].min.y, -0.06f, 1e-4f);
    // Glow is stored as a byte: 0.5 * 255 is 127.5, rounded to 128.
    EXPECT_EQ(verticesOf(shadeNode, mesh).front().colour,
              glm::u8vec4(255, 128, 0, 128));  // glow in alpha

    // Repainting by name bakes the charcoal base anew, and only it; painting by name keeps its
    // colour and marks it for the instance to paint.
    Palette repaint;
    // This palette holds a single name. Parts whose name is not in it, and parts with a hex
    // colour, keep the colour they were parsed with.
    repaint.set("charcoal", {0.0f, 1.0f, 0.0f, 1.0f});
    const MeshData& green = meshes.mesh(BakeModel(model, meshes, &repaint).mesh);
    EXPECT_EQ(verticesOf(base, green).front().colour, glm::u8vec4(0, 255, 0, 0));
    EXPECT_EQ(verticesOf(shadeNode, green).front().colour, glm::u8vec4(255, 128, 0, 128));
    const BakedModel painted = BakeModel(model, meshes, nullptr, {"coral", "charcoal"});
    EXPECT_EQ(painted.paints, (std::vector<std::string>{"coral", "charcoal"}));
    const MeshData& paintedMesh = meshes.mesh(painted.mesh);
    // The mark is the name's place in the list counted from 1, so "charcoal", the second, gets 2.
    // That leaves 0 for vertices the instance does not paint.
    EXPECT_EQ(verticesOf(base, paintedMesh).front().paint, 2);
    EXPECT_EQ(verticesOf(base, paintedMesh).front().colour, verticesOf(base, mesh).front().colour);
    EXPECT_EQ(verticesOf(shadeNode, paintedMesh).front().paint, 0);  // a hex colour
    // Two names were accepted above; three are too many and are refused, not cut short.
    EXPECT_THROW(BakeModel(model, meshes, nullptr, {"a", "b", "c"}), std::invalid_argument);

    WorldDrawList list;
    list.meshes = &meshes;
    // The whole lamp is one instance, however many parts it has, and its four node matrices go on
    // the list already multiplied by the model's own.
    AddModel(list, model, baked, glm::translate(glm::mat4(1.0f), glm::vec3(5.0f, 0.0f, 0.0f)));
    ASSERT_EQ(list.instances.size(), 1u);
    EXPECT_EQ(list.instances[0].nodeCount, 4u);
    ASSERT_EQ(list.nodes.size(), 4u);
    // The matrices of this only instance start at 0 in the list, so a node's index can be used as
    // it is.
    EXPECT_NEAR(list.nodes[base][3].x, 5.0f, 1e-5f);  // the base, at the model's origin
    // A BakedModel that was never baked has no mesh to draw and is refused.
    EXPECT_THROW(AddModel(list, model, BakedModel(), glm::mat4(1.0f)), std::invalid_argument);
}

// Every mistake names the file, the path to the field and what was wanted there.
TEST(ModelLoaderTest, ErrorsNameTheFileTheFieldAndWhatWasExpected) {
    // Each of the three texts must appear somewhere in the message. A case that needs fewer fills
    // up with "", which is found in any string.
    struct Bad {
        const char* json;
        const char* expected[3];
    };
    // Paths count from 0 as the JSON does: /nodes/1/parent is the parent of the second node. Where
    // two nodes name each other as parents, the error points at the first, and a mistake in the
    // document itself is at "/".
    const Bad cases[] = {
        {R"({"nodes": [ {"name": "a", )", {"bad.json", "not valid JSON", ""}},
        {R"({"nodes": [ {"name": "a", "parts": [ {"shape": "cube"} ]} ]})",
         {"/nodes/0/parts/0/shape", "unknown shape \"cube\"", "roundedBox"}},
        {R"({"nodes": [ {"name": "a"}, {"name": "b", "parent": "c"} ]})",
         {"/nodes/1/parent", "unknown parent \"c\"", ""}},
        {R"({"nodes": [ {"name": "a", "parent": "b"}, {"name": "b", "parent": "a"} ]})",
         {"/nodes/0/parent", "each other's parents", ""}},
        {R"({"nodes": [ {"name": "a"}, {"name": "a"} ]})", {"/nodes/1/name", "second node", ""}},
        {R"({"nodes": [ {"name": "a", "colour": "red"} ]})",
         {"/nodes/0/colour", "unknown field", "parts"}},
        {R"({"nodes": [ {"name": "a", "parts": [ {"shape": "sphere", "colour": "mauve"} ]} ]})",
         {"/nodes/0/parts/0/colour", "no palette colour \"mauve\"", "#RRGGBB"}},
        {R"({"nodes": [ {"name": "a", "parts": [ {"shape": "sphere", "radius": "big"} ]} ]})",
         {"/nodes/0/parts/0/radius", "expected a number", "string"}},
        {R"({"nodes": [ {"name": "a", "parts": [ {"shape": "sphere", "radius": -1} ]} ]})",
         {"/nodes/0/parts/0", "radius must be more than 0", ""}},
        {R"({"nodes": [ {"name": "a", "scale": [1, -1, 1]} ]})", {"/nodes/0/scale", "above 0", ""}},
        {R"({"nodes": [ {"name": "a", "at": [1, 2]} ]})", {"/nodes/0/at", "three numbers", ""}},
        {R"({"nodes": []})", {"/nodes", "at least one node", ""}},
        {R"([1, 2])", {"bad.json: /:", "expected an object", ""}},
    };
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.json);
        try {
            ParseModel(bad.json, "bad.json", Palette::Standard());
            // Reached only if ParseModel did not throw. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const ModelError& error) {
            const std::string message = error.what();
            // A search from the back that may start no later than 0 finds the name only at the
            // very beginning, so the message must open with the file.
            EXPECT_EQ(message.rfind("bad.json", 0), 0u) << message;
            for (const char* part : bad.expected)
                EXPECT_NE(message.find(part), std::string::npos) << message << " lacks " << part;
        }
    }
}

TEST(ModelLoaderTest, PalettesReadOverABase) {
    // The base gives the names the file leaves out, such as "grass", and the file's own "red" is
    // the one found afterwards.
    const Palette palette = ParsePalette(R"({"shirt": "#102030", "red": "#FF0000"})",
                                         "colours.json", Palette::Standard());
    // The last pair, 30 in hex, is 48.
    EXPECT_NEAR(palette.find("shirt")->b, 48.0f / 255.0f, 1e-6f);
    EXPECT_EQ(palette.find("red").value(), Colour(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(palette.find("grass").has_value());
    // A palette's values have to be hex; the name of another colour is an error, not a reference
    // to it.
    EXPECT_THROW(ParsePalette(R"({"shirt": "blue"})", "colours.json"), ModelError);
    // Bad hex gives an empty optional and does not throw: here five digits, then a letter past F.
    EXPECT_FALSE(ParseHexColour("#12345").has_value());
    EXPECT_FALSE(ParseHexColour("#GG0000").has_value());
    // A fourth pair is the alpha: 80 in hex is 128 of 255.
    EXPECT_NEAR(ParseHexColour("#00000080")->a, 128.0f / 255.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
