// The world pass on a real (software) GL context: culling, instancing, light and shadow,
// smoothed edges, particles and labels, checked on the pixels.

#include <iterator>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/string_cast.hpp>

#include "engine/math/rotation.h"
#include "engine/models/mesh_cache.h"
#include "engine/render/offscreen_fixture.h"
#include "engine/render/world_view.h"

namespace engine {
namespace {

const glm::ivec2 kSize(160, 240);

glm::mat4 Placed(glm::vec3 position, float yawDegrees = 0.0f) {
    return glm::translate(glm::mat4(1.0f), position) *
           glm::mat4_cast(EulerDegrees({0.0f, yawDegrees, 0.0f}));
}

class WorldRenderTest : public OffscreenTest {
protected:
    MeshCache meshes;
    WorldDrawList list;

    void SetUp() override {
        OffscreenTest::SetUp();
        list.meshes = &meshes;
        list.camera.position = {0.0f, 4.0f, -6.0f};
        list.camera.rotation = EulerDegrees({30.0f, 0.0f, 0.0f});
        list.light.horizonColour = {0.1f, 0.1f, 0.1f, 1.0f};
        list.light.rimIntensity = 0.0f;
    }

    MeshId Mesh(Shape shape, glm::vec3 size, float radius = 0.05f) {
        Primitive primitive;
        primitive.shape = shape;
        primitive.size = size;
        primitive.radius = radius;
        return meshes.Get(primitive);
    }

    void Add(MeshId mesh, glm::mat4 world, Colour colour = Colour(1.0f)) {
        WorldInstance instance;
        instance.mesh = mesh;
        instance.world = world;
        instance.colour = colour;
        list.instances.push_back(instance);
    }

    std::vector<uint8_t> Draw() {
        context->Resize(kSize);
        renderer->BeginFrame(kSize, {1.0f, 0.0f, 1.0f, 1.0f});
        renderer->DrawWorld(list);
        renderer->EndFrame();
        return renderer->ReadPixels();
    }

    // The pixel where a point of the world lands, counted from the bottom left.
    glm::ivec2 PixelOf(glm::vec3 world) const {
        const glm::vec4 clip =
            CameraFor(list.camera, kSize).viewProjection * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(kSize));
    }

    static glm::ivec4 At(const std::vector<uint8_t>& pixels, glm::ivec2 p) {
        const size_t i = (size_t(kSize.y - 1 - p.y) * size_t(kSize.x) + size_t(p.x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    static int Brightness(glm::ivec4 pixel) { return pixel.r + pixel.g + pixel.b; }
};

TEST_F(WorldRenderTest, CoversTheFrameAndDrawsOnlyWhatIsInView) {
    const MeshId box = Mesh(Shape::RoundedBox, glm::vec3(1.0f));
    Add(box, Placed({0.0f, 0.5f, 0.0f}));
    Add(box, Placed({0.0f, 0.5f, -12.0f}));  // behind the camera
    const auto pixels = Draw();
    EXPECT_EQ(renderer->worldStats().instances, 2);
    EXPECT_EQ(renderer->worldStats().drawn, 1);
    // The horizon, not the frame's clear colour, shows where nothing is.
    EXPECT_EQ(At(pixels, {2, 2}), glm::ivec4(26, 26, 26, 255));
    EXPECT_GT(Brightness(At(pixels, PixelOf({0.0f, 0.5f, -0.5f}))), 300);

    // A cache emptied and refilled draws its new meshes, not the old ones.
    meshes.Clear();
    list.instances.clear();
    Add(Mesh(Shape::RoundedBox, glm::vec3(30.0f, 0.1f, 30.0f)), Placed({0.0f, 0.0f, 5.0f}));
    const auto floor = Draw();
    EXPECT_GT(Brightness(At(floor, {2, 2})), 300);
}

TEST_F(WorldRenderTest, ManyInstancesCostACallPerMesh) {
    const MeshId meshIds[] = {
        Mesh(Shape::RoundedBox, glm::vec3(0.2f)), Mesh(Shape::Sphere, glm::vec3(0.0f), 0.1f),
        Mesh(Shape::Capsule, glm::vec3(0.0f), 0.05f), Mesh(Shape::Torus, glm::vec3(0.0f), 0.15f)};
    for (int i = 0; i < 3000; ++i)
        Add(meshIds[i % 4], Placed({float(i % 30) * 0.08f - 1.2f, 0.1f, float(i / 30) * 0.08f}));
    Draw();
    const WorldStats& stats = renderer->worldStats();
    EXPECT_EQ(stats.drawn, 3000);  // all stand in view
    EXPECT_EQ(stats.shadowDrawCalls, 4);
    EXPECT_EQ(stats.drawCalls, 4 + 4 + 1);  // lit, shadow map, copy onto the frame
    EXPECT_EQ(renderer->drawCalls(), stats.drawCalls);
}

// Scenery of one batch draws with a call a pass whatever its meshes, and looks the same as drawn
// one by one; a change of members is merged again, and a member that looks different (here
// tinted) stays out of the others' merge.
TEST_F(WorldRenderTest, BatchesDrawInOneCallAndLookTheSame) {
    const MeshId floor = Mesh(Shape::RoundedBox, glm::vec3(6.0f, 0.2f, 6.0f));
    const MeshId box = Mesh(Shape::RoundedBox, glm::vec3(0.6f));
    const MeshId ball = Mesh(Shape::Sphere, glm::vec3(0.0f), 0.3f);
    Add(floor, Placed({0.0f, -0.1f, 1.0f}));
    Add(box, Placed({-1.0f, 0.3f, 0.0f}, 20.0f));
    Add(ball, Placed({1.0f, 0.3f, 0.5f}));
    Add(box, Placed({0.0f, 0.3f, 2.0f}), Colour(1.0f, 0.4f, 0.4f, 1.0f));
    const auto apart = Draw();
    const int apartCalls = renderer->worldStats().drawCalls;
    for (WorldInstance& instance : list.instances) instance.batch = 3;
    const auto together = Draw();
    const WorldStats& stats = renderer->worldStats();
    EXPECT_EQ(together, apart);
    EXPECT_EQ(stats.batches, 1);  // the tinted box alone is left as it was
    EXPECT_EQ(stats.drawn, 4);
    EXPECT_EQ(stats.drawCalls, 2 + 2 + 1);  // a batch and a box a pass, and the copy
    EXPECT_LT(stats.drawCalls, apartCalls);

    list.instances.erase(list.instances.begin() + 2);  // the ball goes
    const auto fewer = Draw();
    EXPECT_NE(fewer, together);
    for (WorldInstance& instance : list.instances) instance.batch = 0;
    EXPECT_EQ(Draw(), fewer);
}

// Frames whose meshes' instances grow, shrink, come and go keep their places in the instance
// buffer from frame to frame, and uniforms that stay the same go unsent; each frame, whose
// camera and light move too, is the frame a world pass that never drew before draws.
TEST_F(WorldRenderTest, AFrameAfterOthersIsTheFrameDrawnAfresh) {
    const MeshId box = Mesh(Shape::RoundedBox, glm::vec3(0.25f));
    const MeshId ball = Mesh(Shape::Sphere, glm::vec3(0.0f), 0.15f);
    const MeshId capsule = Mesh(Shape::Capsule, glm::vec3(0.0f), 0.08f);
    auto frame = [&](const int(&counts)[3]) {
        list.instances.clear();
        list.camera.position.x = 0.1f * float(counts[0] % 3);
        list.light.sunIntensity = 0.6f + 0.2f * float(counts[1] % 2);
        list.light.fogStart = 4.0f + float(counts[2] % 2);
        const MeshId kinds[3] = {box, ball, capsule};
        for (int kind = 0; kind < 3; ++kind)
            for (int i = 0; i < counts[kind]; ++i)
                Add(kinds[kind], Placed({-1.8f + 0.3f * float(i), 0.2f, float(kind)}, 10.0f * i),
                    Colour(1.0f, 0.3f * float(kind), 0.1f * float(i), 1.0f));
    };
    const int frames[][3] = {{1, 2, 3}, {4, 2, 0}, {0, 7, 3}, {2, 1, 9}, {12, 2, 3}, {1, 0, 1}};
    const int count = int(std::size(frames));
    for (int last = 0; last < count; ++last) {
        SCOPED_TRACE(last);
        renderer->worldSettings(WorldPassSettings{});
        std::vector<uint8_t> kept;
        for (int i = 0; i <= last; ++i) {
            frame(frames[i]);
            kept = Draw();
        }
        renderer->worldSettings(WorldPassSettings{});
        EXPECT_EQ(kept, Draw());
    }
}

// A cube turned 45 degrees shows the camera two faces; the sun comes from the left.
TEST_F(WorldRenderTest, SunlitSideIsBrighterThanTheSideAway) {
    Add(Mesh(Shape::RoundedBox, glm::vec3(2.0f)), Placed({0.0f, 1.0f, 0.0f}, 45.0f));
    list.light.sunDirection = {1.0f, -0.6f, 0.2f};
    const auto pixels = Draw();
    const glm::ivec4 left = At(pixels, PixelOf({-0.6f, 1.0f, -0.6f}));
    const glm::ivec4 right = At(pixels, PixelOf({0.6f, 1.0f, -0.6f}));
    EXPECT_GT(Brightness(left), Brightness(right) + 120)
        << glm::to_string(left) << " " << glm::to_string(right);
    // The side away is lit by the sky and ground, not black.
    EXPECT_GT(Brightness(right), 200);
}

// A ball over a white floor, the sun straight above: the floor under it is darker than beside
// it, and no darker with shadows turned off.
TEST_F(WorldRenderTest, ShadowFallsUnderAnObject) {
    Add(Mesh(Shape::RoundedBox, glm::vec3(20.0f, 0.2f, 20.0f)), Placed({0.0f, -0.1f, 4.0f}));
    Add(Mesh(Shape::Sphere, glm::vec3(0.0f), 0.5f), Placed({0.0f, 1.5f, 1.0f}));
    list.light.sunDirection = {0.0f, -1.0f, 0.0f};
    const glm::ivec2 under = PixelOf({0.0f, 0.0f, 1.0f});
    const glm::ivec2 beside = PixelOf({1.6f, 0.0f, 1.0f});
    const auto shaded = Draw();
    EXPECT_LT(Brightness(At(shaded, under)) + 100, Brightness(At(shaded, beside)));
    list.light.shadowStrength = 0.0f;
    const auto unshaded = Draw();
    EXPECT_NEAR(Brightness(At(unshaded, under)), Brightness(At(unshaded, beside)), 6);
}

// A bright box over the dark horizon: the edge smoothing, or multisampling, leaves pixels part
// way between along its slanted edge; with neither the edge is hard, pixels are the box or the
// horizon.
TEST_F(WorldRenderTest, EdgesAreSmoothedByEitherWay) {
    Add(Mesh(Shape::RoundedBox, glm::vec3(2.0f), 0.0f), Placed({0.0f, 1.0f, 0.0f}, 30.0f));
    list.light.sunDirection = {0.0f, -1.0f, 1.0f};
    struct Case {
        WorldPassSettings settings;
        int samples;
        bool smooth;
    };
    const Case cases[] = {
        {WorldPassSettings(), 0, true}, {{512, 4, false}, 4, true}, {{512, 0, false}, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.samples);
        renderer->worldSettings(c.settings);
        const auto pixels = Draw();
        if (c.samples > 0)
            EXPECT_GE(renderer->worldStats().samples, c.samples);
        else
            EXPECT_EQ(renderer->worldStats().samples, 0);
        int between = 0;
        for (int y = 0; y < kSize.y; ++y)
            for (int x = 0; x < kSize.x; ++x) {
                const int b = Brightness(At(pixels, {x, y}));
                if (b > 140 && b < 450) ++between;
            }
        if (c.smooth)
            EXPECT_GT(between, 40);
        else
            EXPECT_LT(between, 10);
    }
    renderer->worldSettings(WorldPassSettings());
}

TEST_F(WorldRenderTest, DrawsParticlesAndLabels) {
    WorldParticle drop;
    drop.position = {0.0f, 1.0f, 0.0f};
    drop.size = glm::vec2(1.0f);
    drop.colour = {1.0f, 0.1f, 0.1f, 1.0f};
    drop.round = true;
    list.particles.push_back(drop);
    WorldLabel label;
    label.anchor = {0.0f, 1.0f, 10.0f};  // near the top of the frame, clear of the drop
    label.text.utf8 = "8888";
    label.text.pixelSize = 30.0f;
    label.text.colour = {0.0f, 1.0f, 0.0f, 1.0f};
    list.labels.push_back(label);
    const auto pixels = Draw();
    EXPECT_EQ(renderer->worldStats().particles, 1);
    EXPECT_EQ(renderer->worldStats().labels, 1);
    const glm::ivec4 centre = At(pixels, PixelOf(drop.position));
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 90);
    // The disc's square corner is left bare.
    const glm::mat3 axes = glm::mat3_cast(list.camera.rotation);
    const glm::vec3 corner = drop.position + (axes[0] + axes[1]) * 0.47f;
    EXPECT_EQ(At(pixels, PixelOf(corner)), glm::ivec4(26, 26, 26, 255));
    int green = 0;
    const glm::ivec2 anchor = PixelOf(label.anchor);
    for (int y = anchor.y - 15; y <= anchor.y + 15; ++y)
        for (int x = anchor.x - 40; x <= anchor.x + 40; ++x)
            if (At(pixels, {x, y}).g > 200 && At(pixels, {x, y}).r < 60) ++green;
    EXPECT_GT(green, 50);
}

TEST_F(WorldRenderTest, MisuseThrowsAndLeavesTheRendererUsable) {
    EXPECT_THROW(renderer->DrawWorld(list), std::logic_error);  // outside a frame
    Add(Mesh(Shape::Sphere, glm::vec3(0.0f), 0.5f), Placed({0.0f, 0.5f, 0.0f}));
    list.meshes = nullptr;
    context->Resize(kSize);
    renderer->BeginFrame(kSize, {0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_THROW(renderer->DrawWorld(list), std::invalid_argument);
    renderer->EndFrame();
    list.meshes = &meshes;
    const auto pixels = Draw();
    EXPECT_GT(Brightness(At(pixels, PixelOf({0.0f, 0.5f, -0.4f}))), 300);
}

}  // namespace
}  // namespace engine
