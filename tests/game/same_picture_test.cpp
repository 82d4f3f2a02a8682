// The same seed and script draw the same picture, byte for byte: a shot reproduces what a player
// saw, and a bug report's screenshot comes out again from its script.

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_folder.h"
#include "world/drive_script.h"

namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Into the game, a few steps with the stick so that people, money and shadows move, and shots
// along the way; the last frame is drawn twice.
std::string Script(const std::filesystem::path& shots) {
    const std::string at = shots.string() + "/";
    return "frames 60\ntap Start\nframes 120\nshot " + at + "a.png\n" +
           "down 270 240\nmove 300 320\nframes 40\nup\nframes 20\nshot " + at + "b.png\n" +
           "shot " + at + "c.png\n";
}

TEST(SamePictureTest, TheSameScriptDrawsTheSameShots) {
    engine::testing::AssetFolder first, second;
    const world_test::DriveRun one = world_test::Drive(first.root() / "save", Script(first.root()));
    const world_test::DriveRun two =
        world_test::Drive(second.root() / "save", Script(second.root()));
    ASSERT_EQ(one.status, 0) << one.log;
    ASSERT_EQ(two.status, 0) << two.log;
    for (const char* shot : {"a.png", "b.png", "c.png"}) {
        SCOPED_TRACE(shot);
        const std::string picture = Bytes(first.root() / shot);
        ASSERT_GT(picture.size(), 1000u);
        EXPECT_TRUE(picture == Bytes(second.root() / shot));
    }
    // What the renderer drew before doesn't change what it draws now.
    EXPECT_TRUE(Bytes(first.root() / "b.png") == Bytes(first.root() / "c.png"));
    EXPECT_FALSE(Bytes(first.root() / "a.png") == Bytes(first.root() / "b.png"));
}

}  // namespace
