#include "engine/render/world_view.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/math/rotation.h"
#include "engine/render/world_labels.h"

namespace engine {
namespace {

// A camera at the origin looking along +Z, and a unit sphere mesh to place.
struct ViewFixture : ::testing::Test {
    MeshCache meshes;
    WorldDrawList list;
    MeshId ball = 0, box = 0;

    ViewFixture() {
        Primitive sphere;
        sphere.shape = Shape::Sphere;
        sphere.radius = 0.5f;
        ball = meshes.Get(sphere);
        Primitive cube;
        cube.size = glm::vec3(1.0f);
        box = meshes.Get(cube);
        list.meshes = &meshes;
        list.camera.position = glm::vec3(0.0f);
        list.camera.rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        list.camera.nearPlane = 0.5f;
        list.camera.farPlane = 50.0f;
    }

    void Add(MeshId mesh, glm::vec3 at, bool casts = true) {
        WorldInstance instance;
        instance.mesh = mesh;
        instance.world = glm::translate(glm::mat4(1.0f), at);
        instance.castsShadow = casts;
        list.instances.push_back(instance);
    }

    PassInstances Select(bool castersOnly = false) {
        PassInstances pass;
        const CameraMatrices camera = CameraFor(list.camera, {540, 960});
        SelectInstances(list, meshes, camera.frustum, castersOnly, pass);
        return pass;
    }
};

TEST_F(ViewFixture, CullsWhatTheCameraCannotSee) {
    Add(ball, {0.0f, 0.0f, 5.0f});   // 0: ahead
    Add(ball, {0.0f, 0.0f, -5.0f});  // 1: behind
    Add(ball, {0.0f, 0.0f, 80.0f});  // 2: past the far plane
    Add(ball, {30.0f, 0.0f, 5.0f});  // 3: far off to the right
    Add(ball, {0.0f, 0.0f, 0.2f});   // 4: closer than the near plane but reaching past it
    // The frame is 1.19 m either side at 5 m ahead (its narrow width, on a phone held upright).
    Add(ball, {1.6f, 0.0f, 5.0f});  // 5: its edge just inside
    Add(ball, {2.3f, 0.0f, 5.0f});  // 6: wholly outside
    const PassInstances pass = Select();
    EXPECT_EQ(pass.order, (std::vector<uint32_t>{0, 4, 5}));
}

TEST_F(ViewFixture, GroupsByMeshInOrderOfFirstUse) {
    for (int i = 0; i < 100; ++i) Add(i % 3 == 0 ? box : ball, {float(i % 5) - 2.0f, 0.0f, 10.0f});
    Add(box, {0.0f, 0.0f, 10.0f}, false);
    PassInstances pass = Select();
    ASSERT_EQ(pass.runs.size(), 2u);
    EXPECT_EQ(pass.runs[0].mesh, box);
    EXPECT_EQ(pass.runs[0].count, 35u);
    EXPECT_EQ(pass.runs[1].mesh, ball);
    EXPECT_EQ(pass.runs[1].first, 35u);
    EXPECT_EQ(pass.runs[1].count, 66u);
    for (const MeshRun& run : pass.runs)
        for (uint32_t i = run.first; i < run.first + run.count; ++i)
            EXPECT_EQ(list.instances[pass.order[i]].mesh, run.mesh);
    // The floor-like instance that casts no shadow stays out of the shadow pass.
    pass = Select(true);
    EXPECT_EQ(pass.runs[0].count, 34u);

    list.instances.back().mesh = 99;
    EXPECT_THROW(Select(), std::out_of_range);
    list.instances.back().mesh = box;
    list.instances.back().world = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
    EXPECT_THROW(Select(), std::invalid_argument);
}

TEST_F(ViewFixture, RefusesAMeaninglessCamera) {
    list.camera.verticalFov = 0.0f;
    EXPECT_THROW(CameraFor(list.camera, {10, 10}), std::invalid_argument);
    list.camera.verticalFov = 1.0f;
    list.camera.farPlane = list.camera.nearPlane;
    EXPECT_THROW(CameraFor(list.camera, {10, 10}), std::invalid_argument);
}

// Whatever the camera sees of the ground lies inside the sun's box, so it can be shaded, and
// the box isn't much bigger than that, so texels aren't wasted.
TEST_F(ViewFixture, ShadowBoxCoversTheGroundInView) {
    for (glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1920, 800)}) {
        list.camera.position = glm::vec3(3.0f, 9.0f, -5.0f);
        list.camera.rotation = EulerDegrees(glm::vec3(50.0f, 0.0f, 0.0f));
        const CameraMatrices camera = CameraFor(list.camera, size);
        const ShadowView shadow = FitShadow(list.camera, camera, list.light, 1024);
        const glm::mat4 toWorld = glm::inverse(camera.viewProjection);
        for (float u = -1.0f; u <= 1.0f; u += 0.25f) {
            for (float v = -1.0f; v <= 1.0f; v += 0.25f) {
                // Where the ray through this point of the frame meets the ground.
                const glm::vec4 nearPoint = toWorld * glm::vec4(u, v, -1.0f, 1.0f);
                const glm::vec4 farPoint = toWorld * glm::vec4(u, v, 1.0f, 1.0f);
                const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
                const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
                const float t = a.y / (a.y - b.y);
                const glm::vec3 ground = a + (b - a) * t;
                if (glm::distance(ground, list.camera.position) > list.light.shadowDistance)
                    continue;
                const glm::vec4 inShadow = shadow.viewProjection * glm::vec4(ground, 1.0f);
                EXPECT_LE(std::abs(inShadow.x), 1.0f) << u << ", " << v;
                EXPECT_LE(std::abs(inShadow.y), 1.0f) << u << ", " << v;
                EXPECT_LE(std::abs(inShadow.z), 1.0f) << u << ", " << v;
            }
        }
        EXPECT_LT(shadow.texelSize * 1024.0f, 60.0f);
        EXPECT_GT(shadow.texelSize, 0.0f);
    }
}

TEST_F(ViewFixture, LabelsFaceTheScreenAndScaleWithDistance) {
    WorldLabel label;
    label.text.utf8 = "$40";
    label.text.pixelSize = 30.0f;
    label.text.outlineWidth = 3.0f;
    label.anchor = {0.0f, 0.0f, 10.0f};
    label.panel = true;
    list.labels.push_back(label);  // pixel sized, with a panel
    label.panel = false;
    label.worldSize = 0.5f;
    label.anchor = {0.0f, 0.0f, 5.0f};
    list.labels.push_back(label);  // half a metre, near
    label.anchor = {0.0f, 0.0f, 20.0f};
    list.labels.push_back(label);  // half a metre, far
    label.anchor = {0.0f, 0.0f, -5.0f};
    list.labels.push_back(label);  // behind the camera

    const glm::ivec2 size(540, 960);
    DrawList out;
    AddWorldLabels(list, CameraFor(list.camera, size).viewProjection, size, out);
    ASSERT_EQ(out.texts.size(), 3u);
    ASSERT_EQ(out.shapes.size(), 1u);
    // Farthest first: 20 m, then 10 m, then 5 m.
    EXPECT_LT(out.texts[0].pixelSize, out.texts[2].pixelSize);
    EXPECT_NEAR(out.texts[2].pixelSize / out.texts[0].pixelSize, 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(out.texts[1].pixelSize, 30.0f);
    EXPECT_NEAR(out.texts[2].outlineWidth / out.texts[2].pixelSize, 0.1f, 1e-5f);
    // A label straight ahead sits in the middle of the frame, its panel round its text.
    const PixelRect& text = out.texts[1].rect;
    EXPECT_NEAR((text.min.x + text.max.x) * 0.5f, 270.0f, 0.5f);
    EXPECT_NEAR((text.min.y + text.max.y) * 0.5f, 480.0f, 0.5f);
    EXPECT_TRUE(out.shapes[0].rect.contains(text.min));
    EXPECT_TRUE(out.shapes[0].rect.contains(text.max));
    EXPECT_EQ(out.commands[1].kind, DrawCommand::Kind::Shape);  // the panel goes under its text

    // A larger window's label scale grows the pixel-sized label and its panel, not the others.
    list.labelScale = 2.0f;
    DrawList larger;
    AddWorldLabels(list, CameraFor(list.camera, size).viewProjection, size, larger);
    ASSERT_EQ(larger.texts.size(), 3u);
    EXPECT_FLOAT_EQ(larger.texts[1].pixelSize, 60.0f);
    EXPECT_FLOAT_EQ(larger.texts[1].outlineWidth, 6.0f);
    EXPECT_FLOAT_EQ(larger.texts[0].pixelSize, out.texts[0].pixelSize);
    EXPECT_NEAR(larger.shapes[0].rect.size().y, out.shapes[0].rect.size().y * 2.0f, 0.5f);
}

// A request bubble that lands on a price moves the shortest way clear of it; the price stays,
// and a bubble with nothing in its way stays where it was put.
TEST_F(ViewFixture, LabelsThatGiveWayMoveClearOfThoseThatStand) {
    WorldLabel price;
    price.text.utf8 = "150";
    price.text.pixelSize = 36.0f;
    price.panel = true;
    price.anchor = {0.0f, 0.0f, 10.0f};
    WorldLabel bubble = price;
    bubble.text.utf8 = "!";
    bubble.givesWay = true;
    bubble.anchor = {0.1f, 0.05f, 9.0f};
    WorldLabel alone = bubble;
    alone.anchor = {3.0f, 3.0f, 10.0f};

    const glm::ivec2 size(540, 960);
    const glm::mat4 viewProjection = CameraFor(list.camera, size).viewProjection;
    auto panels = [&](std::vector<WorldLabel> labels) {
        list.labels = std::move(labels);
        DrawList out;
        AddWorldLabels(list, viewProjection, size, out);
        std::vector<PixelRect> rects;
        for (const DrawShape& shape : out.shapes) rects.push_back(shape.rect);
        return rects;
    };
    // Drawn farthest first: the price and the lone bubble at 10 m, then the near bubble.
    const std::vector<PixelRect> drawn = panels({price, bubble, alone});
    ASSERT_EQ(drawn.size(), 3u);
    const PixelRect standing = drawn[0], lone = drawn[1], moved = drawn[2];
    const PixelRect unmoved = panels({bubble})[0];

    EXPECT_EQ(standing.min, panels({price})[0].min);
    EXPECT_EQ(lone.min, panels({alone})[0].min);
    const bool apart = moved.min.x >= standing.max.x || moved.max.x <= standing.min.x ||
                       moved.min.y >= standing.max.y || moved.max.y <= standing.min.y;
    EXPECT_TRUE(apart);
    // The shortest way out: no further than the two labels' sizes.
    const glm::vec2 shift = moved.min - unmoved.min;
    EXPECT_GT(glm::length(shift), 0.0f);
    EXPECT_LE(std::abs(shift.x) + std::abs(shift.y),
              std::max(standing.size().x + moved.size().x, standing.size().y + moved.size().y));
}

// A label over a point at the edge of the frame, or just beyond it, is kept whole inside it; one
// that would not reach into the frame stays out of it.
TEST_F(ViewFixture, LabelsOverPointsInTheFrameStayWholeInsideIt) {
    WorldLabel label;
    label.text.utf8 = "150";
    label.text.pixelSize = 36.0f;
    label.panel = true;
    const glm::ivec2 size(540, 960);
    const glm::mat4 viewProjection = CameraFor(list.camera, size).viewProjection;
    const glm::vec4 corner = glm::inverse(viewProjection) * glm::vec4(-0.99f, 0.99f, 0.5f, 1.0f);
    label.anchor = glm::vec3(corner) / corner.w;
    list.labels = {label};
    DrawList out;
    AddWorldLabels(list, viewProjection, size, out);
    ASSERT_EQ(out.shapes.size(), 1u);
    EXPECT_GE(out.shapes[0].rect.min.x, 0.0f);
    EXPECT_LE(out.shapes[0].rect.max.y, 960.0f);
    EXPECT_GE(out.texts[0].rect.min.x, out.shapes[0].rect.min.x);

    for (const float x : {-1.05f, -1.4f}) {
        const glm::vec4 beyond = glm::inverse(viewProjection) * glm::vec4(x, 0.0f, 0.5f, 1.0f);
        list.labels[0].anchor = glm::vec3(beyond) / beyond.w;
        out.clear();
        AddWorldLabels(list, viewProjection, size, out);
        ASSERT_EQ(out.shapes.size(), 1u);
        if (x > -1.1f)
            EXPECT_GE(out.shapes[0].rect.min.x, 0.0f);
        else
            EXPECT_LT(out.shapes[0].rect.max.x, 0.0f);
    }
}

}  // namespace
}  // namespace engine
