// The staff window played through touches: stepping up to the desk opens it, a tap hires, the
// upgrade tab sells a level, the close button shuts it and frees the desk, and a restart brings
// back the same staff and levels.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/prefs/sqlite_preferences.h"
#include "world/drive_script.h"

namespace assistant_test {
namespace {

bool WindowShows(const nlohmann::json& answer) {
    const auto& texts = answer["texts"];
    return std::find(texts.begin(), texts.end(), "Your staff") != texts.end();
}

TEST(StaffGameTest, TheDeskOpensTheWindowThatHiresAndUpgradesAndARestartKeepsIt) {
    engine::testing::AssetFolder save;
    {
        auto store = engine::SqlitePreferences::Open(save.root());
        store->SetString("playerData", R"({"Core.PlayerData.PlayerMoneyComponent":1000})");
        ASSERT_TRUE(store->Commit());
    }
    const world_test::DriveRun first = world_test::Drive(save.root(), R"(frames 61
tap Start
walk 4.5 1.6
frames 90
tap Staff0
frames 30
tap UpgradeTab
frames 10
tap UpgradeSpeed
frames 10
tap Close
frames 60
walk 0 3
frames 10
walk 4.5 1.6
frames 90
tap Close
frames 60
)");
    ASSERT_EQ(first.status, 0) << first.log;
    const auto& opened = first.answers[3];  // standing at the desk
    EXPECT_TRUE(WindowShows(opened));
    EXPECT_FALSE(WindowShows(first.answers[1]));
    const int left = opened["left"];
    const auto& hired = first.answers[5];
    EXPECT_EQ(hired["money"], 1000 - 150);
    EXPECT_EQ(hired["assistants"], 1);
    const auto& upgraded = first.answers[9];
    EXPECT_LT(upgraded["money"].get<int>(), 850);
    EXPECT_EQ(upgraded["left"], left - 2);
    const auto& closed = first.answers[11];
    EXPECT_FALSE(WindowShows(closed));
    // Walking off and back on opens it again: the close freed the desk.
    EXPECT_TRUE(WindowShows(first.answers[15]));
    const auto& last = first.answers.back();
    EXPECT_FALSE(WindowShows(last));
    EXPECT_EQ(last["errors"], 0) << first.log;

    const world_test::DriveRun again = world_test::Drive(save.root(), "frames 61\n");
    ASSERT_EQ(again.status, 0) << again.log;
    EXPECT_EQ(again.answers.back()["assistants"], 1);
    EXPECT_EQ(again.answers.back()["money"], last["money"]);
    EXPECT_EQ(again.answers.back()["left"], last["left"]);
}

TEST(StaffGameTest, AStaffedRoomLeftAloneForTenMinutesStillServesAndCollects) {
    engine::testing::AssetFolder save;
    {
        auto store = engine::SqlitePreferences::Open(save.root());
        store->SetString("playerData", R"({"Core.PlayerData.PlayerMoneyComponent":2000})");
        ASSERT_TRUE(store->Commit());
    }
    // One assistant with the room's strongest magnet; the player then stands aside.
    std::string script = R"(frames 61
tap Start
walk 4.5 1.6
frames 90
tap Staff0
frames 30
tap UpgradeTab
frames 10
tap UpgradeMagnet
frames 10
tap UpgradeMagnet
frames 10
tap UpgradeMagnet
frames 10
tap Close
frames 60
walk 0 15
)";
    for (int minute = 0; minute < 10; ++minute) script += "frames 3600\n";
    const world_test::DriveRun run = world_test::Drive(save.root(), script);
    ASSERT_EQ(run.status, 0) << run.log;
    const auto& last = run.answers.back();
    const auto& minuteBefore = run.answers[run.answers.size() - 2];
    ASSERT_EQ(last["assistants"], 1);
    EXPECT_GT(last["time"].get<double>(), 600.0);
    EXPECT_GT(last["served"]["treadmill"].get<int>(),
              minuteBefore["served"]["treadmill"].get<int>());
    EXPECT_GT(last["money"].get<int>(), minuteBefore["money"].get<int>());
    EXPECT_EQ(last["errors"], 0) << run.log;
}

}  // namespace
}  // namespace assistant_test
