// Money in the real game, through touches only: a served client's pay piles up beside its
// treadmill, flies to the player who walks by and buys the next treadmill; a full pile
// switches its point off until it is collected; and money carried in the hands.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/assets/asset_folder.h"
#include "world/drive_script.h"

namespace {

using world_test::Drive;
using world_test::DriveRun;

// Serves the first treadmill client (two towels and two bottles fetched, then a stand by the
// treadmill), then walks off and watches in steps of a second.
std::string ServeAndWatch(int seconds) {
    std::string script = world_test::kStart + "frames 300\n" +
                         world_test::kFetchForTheFirstTreadmill + "frames 60\nwalk 2.5 2.5\n";
    for (int k = 0; k < seconds; ++k) script += "frames 60\n";
    return script;
}

// The entry of one point in an answer, or null.
nlohmann::json Point(const nlohmann::json& answer, const std::string& key) {
    for (const auto& target : answer["targets"])
        if (target["key"] == key) return target;
    return nullptr;
}

// Copies the game's assets into `assets` with the first `from` in the game config made `to`.
void CopyAssetsWith(const engine::testing::AssetFolder& assets, const std::string& from,
                    const std::string& to) {
    std::filesystem::copy(SPOTTER_ASSETS_DIR, assets.root(),
                          std::filesystem::copy_options::recursive);
    std::stringstream config;
    config << std::ifstream(assets.root() / "configs/game_config.json").rdbuf();
    std::string text = config.str();
    ASSERT_NE(text.find(from), std::string::npos) << from;
    text.replace(text.find(from), from.size(), to);
    assets.Write("configs/game_config.json", text);
}

class MoneyGameTest : public ::testing::Test {
protected:
    void GiveMoney(int money) { ASSERT_TRUE(world_test::GiveMoney(save.root(), money)); }
    engine::testing::AssetFolder save;
};

TEST_F(MoneyGameTest, AServedClientsPayPilesUpFliesToThePlayerAndBuysTheNextTreadmill) {
    GiveMoney(10);
    const int watched = 12;
    const DriveRun run = Drive(save.root(), ServeAndWatch(watched) + R"(walk -1.9 8.0
frames 30
walk -1.2 5.4
frames 200
)");
    ASSERT_EQ(run.status, 0) << run.log;
    const size_t walkedOff = 9;
    const auto& piled = run.answers[walkedOff + watched];
    ASSERT_GE(piled["served"]["treadmill"].get<int>(), 1) << run.log;
    EXPECT_EQ(piled["money"], 10) << "the pay waits on the pile";
    EXPECT_EQ(Point(piled, "sp.0.0.0.0")["wads"], 2) << "a pay of 10 is two wads of 5";

    const auto& collected = run.answers[walkedOff + watched + 2];
    EXPECT_GE(collected["money"].get<int>(), 20);
    EXPECT_EQ(Point(collected, "sp.0.0.0.0")["wads"], 0);
    const auto& bought = run.answers.back();
    EXPECT_GE(Point(bought, "sp.0.0.0.1")["state"].get<int>(), 3)
        << "bought with the collected pay";
    EXPECT_LE(bought["money"].get<int>(), 10);
    EXPECT_EQ(bought["errors"], 0) << run.log;
}

TEST_F(MoneyGameTest, AFullPileSwitchesItsPointOffUntilItIsCollected) {
    // Wads of 1: one pay of 10 leaves 6 of the 16 slots free, too few for the next pay.
    engine::testing::AssetFolder assets;
    CopyAssetsWith(assets, R"("useFakeMoneyCollectSystem": false)",
                   R"("useFakeMoneyCollectSystem": false, "wadOfMoneyValue": 1)");
    // Serve from the far side of the waiting client, out of the magnet's reach of the pile.
    std::string script = R"(frames 61
tap Start
frames 300
walk -4.5 1.3
frames 150
walk -2.5 1.3
frames 150
walk -4.8 4.6
)";
    const int watched = 40;
    for (int k = 0; k < watched; ++k) script += "frames 60\n";
    script += "walk -1.9 8.0\nframes 30\nwalk 2.5 2.5\n";
    for (int k = 0; k < 20; ++k) script += "frames 60\n";
    const DriveRun run = Drive(save.root(), script, assets.root());
    ASSERT_EQ(run.status, 0) << run.log;

    // The pay fills the pile, and the point is switched off.
    size_t full = 0;
    for (size_t k = 8; k < 8 + watched && full == 0; ++k)
        if (Point(run.answers[k], "sp.0.0.0.0")["full"] == true) full = k;
    ASSERT_NE(full, 0u) << "the pile never filled";
    EXPECT_EQ(Point(run.answers[full], "sp.0.0.0.0")["wads"], 10);
    EXPECT_EQ(run.answers[full]["served"]["treadmill"], 1);
    // While it is full no client takes it: it stands ready and unused.
    for (size_t k = full + 2; k < 8 + watched; ++k)
        EXPECT_EQ(Point(run.answers[k], "sp.0.0.0.0")["state"], 3) << k;

    // Collected, it is on again and the next client takes it.
    const size_t collected = 8 + watched + 1;
    EXPECT_EQ(Point(run.answers[collected], "sp.0.0.0.0")["full"], false);
    EXPECT_EQ(Point(run.answers[collected], "sp.0.0.0.0")["wads"], 0);
    bool takenAgain = false;
    for (size_t k = collected; k < run.answers.size(); ++k)
        takenAgain = takenAgain || Point(run.answers[k], "sp.0.0.0.0")["state"].get<int>() >= 4;
    EXPECT_TRUE(takenAgain);
    EXPECT_EQ(run.answers.back()["errors"], 0) << run.log;
}

TEST_F(MoneyGameTest, CarriedMoneyRidesInTheHandsAndLeavesThemForAPurchase) {
    // A copy of the game's assets whose config turns money in the hands on.
    engine::testing::AssetFolder assets;
    CopyAssetsWith(assets, R"("useFakeMoneyCollectSystem": false)",
                   R"("useFakeMoneyCollectSystem": true)");

    GiveMoney(10);
    const int watched = 12;
    const DriveRun run = Drive(save.root(), ServeAndWatch(watched) + R"(walk -1.9 8.0
frames 60
walk -1.2 5.4
frames 200
)",
                               assets.root());
    ASSERT_EQ(run.status, 0) << run.log;
    const size_t walkedOff = 9;
    const auto& piled = run.answers[walkedOff + watched];
    ASSERT_GE(piled["served"]["treadmill"].get<int>(), 1) << run.log;
    EXPECT_EQ(Point(piled, "sp.0.0.0.0")["wads"], 2);
    const int items = piled["player"]["items"];

    // Taken into the hands: credited at once, and two more things carried.
    const auto& collected = run.answers[walkedOff + watched + 2];
    EXPECT_EQ(collected["money"], 20);
    EXPECT_EQ(collected["player"]["items"], items + 2);
    // Spent on the next treadmill: the wads leave the hands, the purchase takes the money.
    const auto& bought = run.answers.back();
    EXPECT_GE(Point(bought, "sp.0.0.0.1")["state"].get<int>(), 3);
    EXPECT_EQ(bought["money"], 0);
    EXPECT_EQ(bought["player"]["items"], items);
    EXPECT_EQ(bought["errors"], 0) << run.log;
}

}  // namespace
