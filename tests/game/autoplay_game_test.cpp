// The autoplayer plays a fresh game with touches only: it serves clients, collects their money
// and spends it, and leaves the game with no finger down and no window open.

#include <gtest/gtest.h>

#include "engine/assets/asset_folder.h"
#include "world/drive_script.h"

namespace {

int Bought(const nlohmann::json& answer) {
    int bought = 0;
    for (const auto& target : answer["targets"]) {
        const int state = target["state"];
        // Rooms count from Purchased (3), groups once Open (2), points from Purchased (2).
        if (target["kind"] == "room" ? state >= 3 : state >= 2) ++bought;
    }
    return bought;
}

int Served(const nlohmann::json& answer) {
    int served = 0;
    for (const auto& [kind, count] : answer["served"].items()) served += count.get<int>();
    return served;
}

TEST(AutoplayGame, AFreshGameIsPlayedServedAndBoughtThenLeftAlone) {
    engine::testing::AssetFolder save;
    const world_test::DriveRun run = world_test::Drive(save.root(), R"(frames 61
tap Start
frames 0
play 240
up
tap Close
)");
    ASSERT_EQ(run.answers.size(), 6u) << run.log;
    const auto& start = run.answers[2];
    const auto& played = run.answers[3];
    EXPECT_FALSE(played.contains("error")) << played["error"];
    EXPECT_NEAR(played["time"].get<double>() - start["time"].get<double>(), 240.0, 30.0);
    EXPECT_EQ(played["screen"], "game");
    EXPECT_EQ(played["errors"], 0) << run.log;
    // Everything given at the start stays; the rest was paid for with money that clients paid.
    EXPECT_GE(Bought(played), Bought(start) + 4);
    EXPECT_GE(Served(played), 10);
    EXPECT_LT(played["left"].get<int>(), start["left"].get<int>());
    // The finger was lifted and no window was left open.
    EXPECT_EQ(run.answers[4]["error"], "no finger is down");
    EXPECT_EQ(run.answers[5]["error"], "no visible UI object is named \"Close\"");
}

// Played a second at a time, as a script that watches the game does, the autoplayer goes on
// with the errand it was on: it neither stands forever at a box with full hands nor gives up on
// the client it was walking to.
TEST(AutoplayGame, PlayingInShortStepsPlaysOneGame) {
    engine::testing::AssetFolder save;
    std::string script = "frames 61\ntap Start\n";
    for (int step = 0; step < 150; ++step) script += "play 1\n";
    const world_test::DriveRun run = world_test::Drive(save.root(), script);
    ASSERT_EQ(run.answers.size(), 152u) << run.log;
    const auto& start = run.answers[1];
    const auto& played = run.answers.back();
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(played["errors"], 0) << run.log;
    EXPECT_GE(Served(played), 20);
    EXPECT_GE(Bought(played), Bought(start) + 4);
}

// The first assistant is hired through room 0's staff window within five minutes of a fresh
// game, and the window is shut again afterwards.
TEST(AutoplayGame, HiresThroughTheStaffWindow) {
    engine::testing::AssetFolder save;
    const world_test::DriveRun run = world_test::Drive(save.root(), R"(frames 61
tap Start
frames 0
play 300
tap Close
)");
    ASSERT_EQ(run.answers.size(), 5u) << run.log;
    const auto& start = run.answers[2];
    const auto& played = run.answers[3];
    EXPECT_FALSE(played.contains("error")) << played["error"];
    EXPECT_EQ(start["assistants"], 0);
    EXPECT_GE(played["assistants"].get<int>(), 1);
    EXPECT_EQ(played["errors"], 0) << run.log;
    // A fresh game's desk offers its first tier; the report names that price.
    const auto roomZeroDesk = [](const nlohmann::json& answer) {
        for (const auto& desk : answer["desks"])
            if (desk["room"] == 0) return desk;
        return nlohmann::json();
    };
    ASSERT_TRUE(roomZeroDesk(start).contains("cost"));
    EXPECT_EQ(run.answers[4]["error"], "no visible UI object is named \"Close\"");
}

TEST(AutoplayGame, PlayingNoTimeAtAllChangesNothing) {
    engine::testing::AssetFolder save;
    const world_test::DriveRun run = world_test::Drive(save.root(), R"(frames 61
tap Start
play 0
play -1
)");
    ASSERT_EQ(run.answers.size(), 4u) << run.log;
    EXPECT_FALSE(run.answers[2].contains("error"));
    EXPECT_EQ(run.answers[2]["money"], run.answers[1]["money"]);
    EXPECT_EQ(run.answers[2]["player"], run.answers[1]["player"]);
    EXPECT_EQ(run.answers[3]["error"], "play takes a time of 0 or more seconds");
    EXPECT_EQ(run.status, 1);
}

}  // namespace
