// The gym played through touches: walking onto purchase pads buys points and groups, opens the
// next room, and a restart shows everything as it was, with the player in the saved room.

#include <algorithm>

#include <gtest/gtest.h>

#include "drive_script.h"

namespace world_test {
namespace {

class BuyingGameTest : public ::testing::Test {
protected:
    // A save that starts with more money than the first run would have earned.
    void GiveMoney(int money) { ASSERT_TRUE(world_test::GiveMoney(save.root(), money)); }
    static int State(const DriveRun& run, const std::string& key) {
        const auto target = run.Target(key);
        return target.is_null() ? -1 : target["state"].get<int>();
    }
    engine::testing::AssetFolder save;
};

TEST_F(BuyingGameTest, StandingOnPadsBuysTheGymStepByStepAndARestartShowsItAsItWas) {
    GiveMoney(1000);
    const DriveRun first = Drive(save.root(), kStart + kBuyIntoTheSecondRoom + R"(frames 300
walk 0 20
frames 10
)");
    ASSERT_EQ(first.status, 0) << first.log;
    const auto& bought = first.answers[3];  // after the first pad
    EXPECT_EQ(bought["money"], 980);
    // Bought: ready, or already claimed or occupied by a client (4, 5).
    EXPECT_GE(State(first, "sp.0.0.0.1"), 3);
    const auto& last = first.answers.back();
    EXPECT_EQ(last["errors"], 0) << first.log;
    EXPECT_EQ(State(first, "spg.0.0.1"), 2);  // group 1 open
    EXPECT_GE(State(first, "sp.0.0.1.0"), 3);
    EXPECT_GE(State(first, "sp.0.0.1.1"), 3);
    EXPECT_EQ(State(first, "room.0.1"), 4);    // room 1 open
    EXPECT_EQ(State(first, "sp.0.1.0.0"), 3);  // with its first cycle given
    EXPECT_EQ(State(first, "sp.0.1.0.1"), 1);  // and the next one on sale
    EXPECT_EQ(last["money"], 1000 - 20 - 60 - 40 - 40 - 200);
    EXPECT_EQ(last["player"]["room"], 1);
    const int left = last["left"];

    const DriveRun again = Drive(save.root(), "frames 3\n");
    ASSERT_EQ(again.status, 0) << again.log;
    EXPECT_EQ(again.answers.back()["money"], last["money"]);
    // A point a client had taken comes back ready: claims are not stored.
    for (const auto& target : last["targets"]) {
        const int state = target["state"];
        const bool point = target["key"].get<std::string>().rfind("sp.", 0) == 0;
        EXPECT_EQ(State(again, target["key"]), point ? std::min(state, 3) : state) << target["key"];
    }
    EXPECT_EQ(again.answers.back()["left"], left);
    // Put at room 1's player point.
    EXPECT_EQ(again.answers.back()["player"]["room"], 1);
    EXPECT_NEAR(again.answers.back()["player"]["z"].get<double>(), 19.0, 0.01);
}

TEST_F(BuyingGameTest, QuittingOnAPadKeepsWhatWasPaidAndWhatIsLeftInStep) {
    GiveMoney(500);
    const DriveRun first = Drive(save.root(), R"(frames 61
tap Start
walk -1.2 5.4
frames 150
walk 3.0 14.0
frames 10
)");
    ASSERT_EQ(first.status, 0) << first.log;
    // Room 1 is not on sale yet; group 1 is, at its pad. Pay part of it and quit.
    const DriveRun paying = Drive(save.root(), R"(frames 61
tap Start
walk 2.35 4.0
frames 70
)");
    ASSERT_EQ(paying.status, 0) << paying.log;
    const auto& when = paying.answers.back();
    const int money = when["money"];
    const int cost = paying.Target("spg.0.0.1")["cost"];
    ASSERT_GT(cost, 0);
    ASSERT_LT(cost, 60);  // part paid
    const DriveRun after = Drive(save.root(), "frames 2\n");
    EXPECT_EQ(after.answers.back()["money"], money);
    EXPECT_EQ(after.Target("spg.0.0.1")["cost"], cost);
}

}  // namespace
}  // namespace world_test
