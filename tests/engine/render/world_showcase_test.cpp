// Renders the diorama offscreen at a phone's 540x960 to a PNG, to look at. The file lands in
// the test's working directory as world_showcase.png.

#include <filesystem>

#include "diorama.h"
#include "engine/render/offscreen_fixture.h"

namespace engine {
namespace {

TEST_F(OffscreenTest, WorldShowcaseRendersToPng) {
    const glm::ivec2 size(540, 960);
    MeshCache meshes;
    WorldDrawList world;
    BuildDiorama(world, meshes);
    context->Resize(size);
    renderer->BeginFrame(size, {0.0f, 0.0f, 0.0f, 1.0f});
    renderer->DrawWorld(world);
    renderer->EndFrame();
    const std::vector<uint8_t> pixels = renderer->ReadPixels();
    const std::string path = (std::filesystem::current_path() / "world_showcase.png").string();
    ASSERT_TRUE(Renderer::SavePng(path, size, pixels)) << path;
    const WorldStats& stats = renderer->worldStats();
    EXPECT_EQ(stats.labels, 1);
    EXPECT_GT(stats.drawn, 80);
    EXPECT_LE(renderer->drawCalls(), 60);
}

}  // namespace
}  // namespace engine
