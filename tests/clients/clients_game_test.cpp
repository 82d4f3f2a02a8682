// Clients in the real game, served through touches only: a client comes in, takes a treadmill
// and asks for an item; the player fetches one of each kind from the boxes, stands by the
// client, the item flies over, the client runs, pays and leaves. And the bad client data that
// stops start-up.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/assets/asset_folder.h"
#include "world/drive_script.h"

namespace {

using world_test::Drive;
using world_test::DriveRun;
using world_test::GiveMoney;
using world_test::kBuyIntoTheSecondRoom;
using world_test::kFetchForTheFirstTreadmill;
using world_test::kStart;

int Served(const nlohmann::json& answer, const char* kind) {
    return answer.contains("served") ? answer["served"][kind].get<int>() : 0;
}

bool Shows(const nlohmann::json& answer, const std::string& text) {
    for (const auto& shown : answer["texts"])
        if (shown == text) return true;
    return false;
}

void Collect(const nlohmann::json& node, const std::string& key, std::set<std::string>& found) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (name == key && value.is_string()) found.insert(value.get<std::string>());
            Collect(value, key, found);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) Collect(value, key, found);
    }
}

nlohmann::json Asset(const std::string& path) {
    std::ifstream in(std::filesystem::path(SPOTTER_ASSETS_DIR) / path);
    return nlohmann::json::parse(in);
}

// Every icon a box of the gym hands out, and the VIP badge, has a glyph in the client's bubble:
// a name without one would draw as letters of the icon font.
TEST(ClientsGameTest, TheBubbleDrawsEveryIconTheGymAsksFor) {
    std::set<std::string> icons, glyphs;
    Collect(Asset("templates/world/gym_world.json"), "itemIcon", icons);
    icons.insert(Asset("configs/game_config.json")["clientVIPImage"].get<std::string>());
    // The names of the template: its objects, nodes and the bubble's glyph table.
    Collect(Asset("templates/clients/client.json"), "name", glyphs);
    EXPECT_GE(icons.size(), 9u);
    for (const std::string& icon : icons) EXPECT_EQ(glyphs.count(icon), 1u) << icon;
}

TEST(ClientsGameTest, AClientTakesATreadmillIsServedRunsAndLeaves) {
    engine::testing::AssetFolder save;
    const DriveRun run = Drive(save.root(), kStart + "frames 300\n" + kFetchForTheFirstTreadmill +
                                                R"(frames 60
frames 300
frames 400
frames 300
walk -2.0 4.5
frames 200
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

    const auto& served = run.answers[10];
    EXPECT_GE(Served(served, "treadmill"), 1);
    EXPECT_LT(served["player"]["items"].get<int>(), 4) << "the item went to the client";
    // The pay becomes wads by the treadmill, which the player collects on its way past.
    const auto& done = run.answers.back();
    EXPECT_GT(done["money"].get<int>(), 100);
    EXPECT_EQ(Served(done, "cycle") + Served(done, "barbell"), 0);
    EXPECT_EQ(done["errors"], 0) << run.log;
}

// With money saved, the player buys its way to the second room, where a cycle is given; its
// client pedals once served.
TEST(ClientsGameTest, AClientTakesACycleInTheSecondRoomAndIsServed) {
    engine::testing::AssetFolder save;
    ASSERT_TRUE(GiveMoney(save.root(), 3000));
    const DriveRun run = Drive(save.root(), kStart + kBuyIntoTheSecondRoom + R"(frames 200
walk -4.5 17.3
frames 150
walk -2.5 17.3
frames 150
walk -3.2 20.3
frames 520
)");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.Target("room.0.1")["state"], 4);
    const auto& done = run.answers.back();
    EXPECT_EQ(done["player"]["room"], 1);
    EXPECT_GE(Served(done, "cycle"), 1);
    EXPECT_EQ(done["errors"], 0) << run.log;
}

// Buying on through the second room opens the third, where a barbell place is given; its
// client lifts the dumbbells or the weight it was brought.
TEST(ClientsGameTest, AClientTakesABarbellPlaceInTheThirdRoomAndIsServed) {
    engine::testing::AssetFolder save;
    ASSERT_TRUE(GiveMoney(save.root(), 5000));
    const DriveRun run = Drive(save.root(), kStart + kBuyIntoTheSecondRoom + R"(frames 200
walk -1.2 21.4
frames 200
walk 2.35 20.0
frames 250
walk 1.2 21.4
frames 200
walk 3.5 21.4
frames 200
walk -1.2 25.6
frames 350
walk -3.5 26.4
frames 200
walk -1.2 26.4
frames 200
walk 1.2 26.4
frames 200
walk -3.0 30.0
frames 300
walk -5.0 33.3
frames 150
walk -3.0 33.3
frames 150
walk -4.5 35.8
frames 800
)");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.Target("room.0.2")["state"], 4);
    const auto& done = run.answers.back();
    EXPECT_EQ(done["player"]["room"], 2);
    EXPECT_GE(Served(done, "barbell"), 1);
    EXPECT_EQ(done["errors"], 0) << run.log;
}

// A copy of the game's assets with one file changed, started once.
class ChangedAssetsTest : public ::testing::Test {
protected:
    ChangedAssetsTest() {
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

// Every client a VIP: it wears gold, shows its badge until it asks, and is served as any other.
TEST_F(ChangedAssetsTest, AVipIsServedLikeAnyClient) {
    std::stringstream config;
    config << std::ifstream(assets.root() / "configs/game_config.json").rdbuf();
    std::string text = config.str();
    text.insert(text.find('{') + 1, R"( "clientsAmountToSpawnVipClients": 1,)");
    assets.Write("configs/game_config.json", text);
    engine::testing::AssetFolder save;
    const DriveRun run =
        Drive(save.root(),
              kStart + "frames 120\nframes 180\n" + kFetchForTheFirstTreadmill + "frames 760\n",
              assets.root());
    ASSERT_EQ(run.status, 0) << run.log;
    const std::vector<nlohmann::json>& answers = run.answers;
    ASSERT_EQ(answers.size(), 10u);
    EXPECT_TRUE(Shows(answers[2], "\ue7af")) << "the badge over a new VIP" << answers[2]["texts"];
    EXPECT_GE(Served(answers.back(), "treadmill"), 1);
    EXPECT_EQ(answers.back()["errors"], 0);
}

TEST_F(ChangedAssetsTest, StartUpStopsNamingTheFieldAtFault) {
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
