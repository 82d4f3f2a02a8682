/*
 * Builds a fixed scene for the rendering tests: a small room on a lawn with equipment, a posed
 * person, a price label and confetti. Ground panels come from primitives in the mesh cache, while
 * the other objects come from JSON models that are parsed and baked once, then added to the draw
 * list as often as needed. Positions are constants and the confetti uses a seeded generator, so
 * the scene doesn't vary from run to run.
 */
#include "diorama.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/rotation.h"
#include "engine/models/model_instances.h"
#include "engine/models/model_loader.h"
#include "engine/models/model_mesh.h"

namespace engine {

namespace {

// The product applies the turn first and the move second, so a model turns about its own origin
// and not the world's.
glm::mat4 Place(glm::vec3 position, float yawDegrees = 0.0f) {
    return glm::translate(glm::mat4(1.0f), position) *
           glm::mat4_cast(EulerDegrees(glm::vec3(0.0f, yawDegrees, 0.0f)));
}

void AddPanel(WorldDrawList& list, MeshCache& meshes, glm::vec3 size, float radius, glm::vec3 at,
              const char* colour) {
    Primitive panel;
    panel.shape = Shape::Panel;
    panel.size = size;
    panel.radius = radius;
    // The rim is held to half the thickness: a panel 0.06 thick just reaches 0.03, and a thinner
    // one gets less.
    panel.rim = std::min(0.03f, size.y * 0.5f);
    WorldInstance instance;
    instance.mesh = meshes.Get(panel);
    instance.world = glm::translate(glm::mat4(1.0f), at);
    instance.colour = Palette::Standard().find(colour).value();
    instance.castsShadow = false;
    list.instances.push_back(instance);
}

// A model read and baked once, placed as often as asked.
struct Placeable {
    // Must stay declared before baked: members are initialised in declaration order, and baking
    // reads the finished model.
    Model model;
    BakedModel baked;

    Placeable(const std::string& name, MeshCache& meshes)
        : model(LoadDioramaModel(name)), baked(BakeModel(model, meshes)) {}
    void Add(WorldDrawList& list, const glm::mat4& world,
             const std::vector<LocalTransform>* pose = nullptr) const {
        AddModel(list, model, baked, world, pose);
    }
};

}  // namespace

Model LoadDioramaModel(const std::string& name) {
    // Built from the source directory fixed at compile time, so the tests find the models from
    // whatever folder they run in. The path also goes to the parser along with the text.
    const std::string path =
        std::string(SPOTTER_SOURCE_DIR) + "/tests/engine/render/diorama/" + name + ".json";
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << file.rdbuf();
    return ParseModel(text.str(), path, Palette::Standard());
}

WorldCamera GameCamera() {
    WorldCamera camera;
    camera.position = glm::vec3(0.0f, 9.5f, -4.6f);
    // The rotation is given in degrees, while the field of view below is converted to radians.
    camera.rotation = EulerDegrees(glm::vec3(52.0f, 0.0f, 0.0f));
    camera.verticalFov = glm::radians(50.0f);
    camera.nearPlane = 0.5f;
    camera.farPlane = 80.0f;
    return camera;
}

void BuildDiorama(WorldDrawList& list, MeshCache& meshes) {
    // The list keeps a pointer to the caller's cache, so the cache must outlive the list. Entries
    // are appended without clearing, so a list that already holds a scene would get a second one
    // on top.
    list.meshes = &meshes;
    list.camera = GameCamera();

    // The lawn, a path to the door, and the room's floor of tiles in two tones.
    AddPanel(list, meshes, {40.0f, 0.2f, 40.0f}, 1.0f, {0.0f, -0.12f, 4.0f}, "grass");
    AddPanel(list, meshes, {1.6f, 0.06f, 6.0f}, 0.4f, {0.0f, -0.02f, -4.2f}, "sand");
    AddPanel(list, meshes, {6.1f, 0.06f, 8.1f}, 0.1f, {0.0f, -0.02f, 3.0f}, "silver");
    // Six by eight tiles, each 0.96 wide on a grid of 1, which leaves gaps of 0.04. An odd
    // negative sum gives -1 and not 1, so comparing with 0 keeps the chequer right: x = -3, z = 0
    // is sand and x = -3, z = -1 is tile.
    for (int x = -3; x < 3; ++x)
        for (int z = -1; z < 7; ++z)
            AddPanel(list, meshes, {0.96f, 0.08f, 0.96f}, 0.12f,
                     {float(x) + 0.5f, 0.0f, float(z) + 0.5f}, (x + z) % 2 == 0 ? "tile" : "sand");

    const Placeable wall("wall", meshes);
    // Six pieces close the far end, with centres from x -2.5 to 2.5, and eight turned ones line
    // each side. The near end stays open. Objects in the room stand at y 0.04, half a tile's
    // thickness.
    for (int i = 0; i < 6; ++i) wall.Add(list, Place({float(i) - 2.5f, 0.04f, 7.15f}));
    for (int i = 0; i < 8; ++i) {
        wall.Add(list, Place({-3.15f, 0.04f, float(i) - 0.5f}, 90.0f));
        wall.Add(list, Place({3.15f, 0.04f, float(i) - 0.5f}, 90.0f));
    }

    Placeable("treadmill", meshes).Add(list, Place({-1.5f, 0.04f, 4.4f}));
    // The scale is on the right, so it acts in the model's own space and leaves the position
    // unscaled.
    Placeable("cycle", meshes)
        .Add(list, Place({1.5f, 0.04f, 4.3f}) * glm::scale(glm::mat4(1.0f), glm::vec3(1.2f)));
    const Placeable plant("plant", meshes);
    plant.Add(list, Place({2.45f, 0.04f, 6.4f}));
    plant.Add(list, Place({-2.45f, 0.04f, 6.4f}, 70.0f));

    // The person turns a little towards the camera, one arm raised in a wave.
    const Placeable placeablePerson("person", meshes);
    const Model& person = placeablePerson.model;
    // The pose runs parallel to the nodes and starts from their own transforms, so parts not named
    // below keep their rest position. Only rotations are replaced, which leaves each limb attached
    // where the model puts it.
    std::vector<LocalTransform> pose;
    for (const ModelNode& node : person.nodes) pose.push_back(node.transform);
    pose[size_t(person.find("armRight"))].rotation = EulerDegrees(glm::vec3(0.0f, 0.0f, 150.0f));
    pose[size_t(person.find("legLeft"))].rotation = EulerDegrees(glm::vec3(-15.0f, 0.0f, 0.0f));
    pose[size_t(person.find("legRight"))].rotation = EulerDegrees(glm::vec3(15.0f, 0.0f, 0.0f));
    placeablePerson.Add(list, Place({0.2f, 0.04f, 2.2f}, -20.0f), &pose);

    const glm::vec3 padAt(-0.2f, 0.04f, 0.3f);
    const Placeable pad("pad", meshes);
    pad.Add(list, Place(padAt));
    WorldLabel price;
    price.anchor = padAt + glm::vec3(0.0f, 0.1f, 0.0f);
    price.text.utf8 = "$40";
    price.text.pixelSize = 40.0f;
    price.text.colour = {1.0f, 1.0f, 1.0f, 1.0f};
    price.text.weight = 2.0f;
    price.text.outlineWidth = 3.5f;
    price.text.outline = {0.16f, 0.12f, 0.33f, 1.0f};
    price.text.shadowOffset = 3.0f;
    price.worldSize = 0.5f;
    list.labels.push_back(price);

    const Placeable tree("tree", meshes);
    const glm::vec3 trees[] = {{-4.1f, 0.0f, 0.6f}, {4.3f, 0.0f, 3.2f},   {-4.4f, 0.0f, 6.0f},
                               {4.0f, 0.0f, -1.6f}, {-3.6f, 0.0f, -3.8f}, {3.2f, 0.0f, 8.6f}};
    // The yaw comes from x, so the trees face different ways without a table of angles: x = -4.1
    // gives -164 degrees.
    for (const glm::vec3& at : trees) tree.Add(list, Place(at, at.x * 40.0f));

    // Confetti bursting up from the pad: pieces of paper in the palette's party colours.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const char* colours[] = {"red", "yellow", "sky", "pink", "lime", "purple", "orange"};
    const Palette palette = Palette::Standard();
    for (int i = 0; i < 90; ++i) {
        WorldParticle piece;
        const float angle = unit(random) * 6.2832f;
        // The square root spreads the pieces evenly over the disc: a draw of 0.25 gives 0.65, half
        // the radius, so a quarter of them fall in the inner quarter of the area.
        const float reach = std::sqrt(unit(random)) * 1.3f;
        piece.position = padAt + glm::vec3(std::cos(angle) * reach, 0.5f + unit(random) * 2.2f,
                                           std::sin(angle) * reach);
        piece.rotation = EulerDegrees(
            glm::vec3(unit(random) * 360.0f, unit(random) * 360.0f, unit(random) * 360.0f));
        piece.size = glm::vec2(0.12f, 0.18f);
        piece.colour = palette.find(colours[i % 7]).value();
        // Every fifth piece is round, 18 of the 90. As 5 and 7 share no factor, the round ones run
        // through all seven colours.
        piece.round = i % 5 == 0;
        list.particles.push_back(piece);
    }
}

}  // namespace engine
