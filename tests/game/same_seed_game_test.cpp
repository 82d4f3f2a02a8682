// A game is reproducible: the same script on the same seed, from a fresh save, gives the same
// answers line for line, so a bug seen once can be replayed; another seed plays another game.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_folder.h"

namespace {

struct Output {
    int status = -1;
    std::vector<std::string> lines;  // standard output, as written
};

Output PlayScript(int seed, const std::string& script) {
    engine::testing::AssetFolder scratch;
    const auto input = scratch.root() / "script";
    std::ofstream(input) << script;
    const std::string command = std::string(SPOTTER_DRIVE) + " --assets '" + SPOTTER_ASSETS_DIR +
                                "' --save '" + (scratch.root() / "save").string() + "' --seed " +
                                std::to_string(seed) + " < '" + input.string() + "' 2> /dev/null";
    Output output;
    FILE* pipe = popen(command.c_str(), "r");
    std::string line;
    for (int c; pipe && (c = fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        output.lines.push_back(line);
        line.clear();
    }
    output.status = pipe ? WEXITSTATUS(pclose(pipe)) : -1;
    return output;
}

// Clients come, get served and pay; the player is steered by hand, the game goes to the
// background and back, and the autoplayer plays on in short steps and one long one.
const char* const kScript = R"(frames 61
tap Start
play 40
down 270 300
move 330 420
frames 45
up
pause
frames 30
resume
play 1
play 1
play 1
play 30
key 1
frames 60
)";

TEST(SameSeedGame, TheSameScriptAndSeedGiveTheSameAnswersAndAnotherSeedDoesNot) {
    const Output first = PlayScript(3, kScript);
    const Output again = PlayScript(3, kScript);
    const Output other = PlayScript(4, kScript);
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(first.lines.size(), 16u);
    ASSERT_EQ(again.lines.size(), first.lines.size());
    for (size_t i = 0; i < first.lines.size(); ++i)
        EXPECT_EQ(again.lines[i], first.lines[i]) << "answer " << i + 1 << " differs";
    // Clients arrive at random spots: on another seed the game soon looks different.
    EXPECT_NE(other.lines[2], first.lines[2]);
}

}  // namespace
