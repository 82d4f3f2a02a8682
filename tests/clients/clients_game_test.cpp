// Clients in the real game, served through touches only: a client comes in, takes a treadmill
// and asks for an item; the player fetches one of each kind from the boxes, stands by the
// client, the item flies over, the client runs, pays and leaves. And the bad client data that
// stops start-up.

#include <algorithm>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/assets/asset_folder.h"
#include "world/drive_script.h"

namespace {

using world_test::Drive;
using world_test::DriveRun;

int Served(const nlohmann::json& answer, const char* kind) {
    return answer.contains("served") ? answer["served"][kind].get<int>() : 0;
}

bool Shows(const nlohmann::json& answer, const std::string& text) {
    for (const auto& shown : answer["texts"])
        if (shown == text) return true;
    return false;
}

TEST(ClientsGameTest, AClientTakesATreadmillIsServedRunsAndLeaves) {
    engine::testing::AssetFolder save;
    const DriveRun run = Drive(save.root(), R"(frames 61
tap Start
frames 300
walk -4.5 1.3
frames 150
walk -2.5 1.3
frames 150
walk -3.2 4.3
frames 60
frames 300
frames 400
)");
    ASSERT_EQ(run.status, 0) << run.log;
    const auto& first = run.answers[2];
    EXPECT_GE(first["clients"].get<int>(), 1) << "clients come in by themselves";
    EXPECT_EQ(Served(first, "treadmill"), 0);

    const auto& fetched = run.answers[6];
    EXPECT_EQ(fetched["player"]["items"], 4) << "two towels and two bottles";
    // The client waits at the treadmill with the icon of a towel or a bottle over its head.
    const auto& asking = run.answers[7];
    EXPECT_TRUE(Shows(asking, "\uf1b3") || Shows(asking, "\ue798")) << asking["texts"];

    const auto& done = run.answers.back();
    EXPECT_GE(Served(done, "treadmill"), 1);
    EXPECT_LT(done["player"]["items"].get<int>(), 4) << "the item went to the client";
    EXPECT_EQ(Served(done, "cycle") + Served(done, "barbell"), 0);
    EXPECT_EQ(done["errors"], 0) << run.log;
}

// A copy of the game's assets with one file changed, started once.
class BadClientDataTest : public ::testing::Test {
protected:
    BadClientDataTest() {
        std::filesystem::copy(SPOTTER_ASSETS_DIR, assets.root(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    // Replaces the first occurrence of `from` in the file by `to`, and starts the game.
    int Start(const std::string& path, const std::string& from, const std::string& to,
              std::string& errors) {
        std::stringstream original;
        original << std::ifstream(assets.root() / path).rdbuf();
        std::string text = original.str();
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at == std::string::npos) return -1;
        assets.Write(path, text.substr(0, at) + to + text.substr(at + from.size()));
        const auto log = assets.root() / "log";
        const std::string command = std::string(SPOTTER_DRIVE) + " --assets '" +
                                    assets.root().string() + "' < /dev/null 2> '" + log.string() +
                                    "'";
        const int status = WEXITSTATUS(std::system(command.c_str()));
        std::stringstream read;
        read << std::ifstream(log).rdbuf();
        errors = read.str();
        assets.Write(path, text);
        return status;
    }
    engine::testing::AssetFolder assets;
};

TEST_F(BadClientDataTest, StartUpStopsNamingTheFieldAtFault) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"configs/game_config.json", R"("clientPrefab": "templates/clients/client.json",)", "",
         "clientPrefab"},
        {"configs/game_config.json", R"("templates/clients/client.json")",
         R"("templates/clients/nobody.json")", "nobody.json"},
        {"templates/world/treadmill.json", R"("Treadmill/Parts/Process")", "",
         "TreadmillPointView.processPoints"},
        {"templates/clients/client.json", R"("speed": 2.4)", R"("speed": 0)", "speed"},
        {"templates/clients/client.json", R"("swimmingSpeed": 2)", R"("swimmingSpeed": 0)",
         "swimmingSpeed"},
        {"configs/game_config.json", R"("#F2B705")", R"("gold")", "vipClientMaterial"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(Start(c.file, c.from, c.to, errors), 1) << c.expected;
        EXPECT_NE(errors.find(c.expected), std::string::npos) << errors;
    }
}

}  // namespace
