// The whole game, as a player plays it: with money from the developer keys the player buys its
// way through the gym to the golf range, then serves a golfer and a swimmer from arrival to
// leaving. Each step is a run of the real driver on the same save, choosing its next purchase
// from what the last run reported.

#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/assets/asset_folder.h"
#include "world/drive_script.h"

namespace {

using world_test::Drive;
using world_test::DriveRun;

class GolfPoolGameTest : public ::testing::Test {
protected:
    const nlohmann::json& Last() const { return last.answers.back(); }

    void Run(const std::string& script) {
        last = Drive(save.root(), "frames 60\ntap Start\nframes 30\n" + script);
        ASSERT_EQ(last.status, 0) << last.log;
        ASSERT_FALSE(last.answers.empty());
    }

    // What is on sale now: a room before anything else, then the cheapest point or group.
    nlohmann::json NextPurchase() const {
        nlohmann::json best;
        for (const auto& target : Last()["targets"]) {
            const bool room = target["kind"] == "room";
            if (target["state"].get<int>() != (room ? 2 : 1)) continue;
            if (room) return target;
            if (best.is_null() || target["cost"].get<int>() < best["cost"].get<int>())
                best = target;
        }
        return best;
    }

    int RoomState(int room) const {
        for (const auto& target : Last()["targets"])
            if (target["key"] == fmt::format("room.0.{}", room)) return target["state"].get<int>();
        return -1;
    }

    // Stands beside a point and serves whoever waits in the room, until one workout of `kind`
    // has finished; true when one did.
    bool Serve(const std::string& pointKey, const std::string& kind) {
        const nlohmann::json point = last.Target(pointKey);
        if (point.is_null()) return false;
        std::string script = fmt::format("walk {} {}\n", point["x"].get<float>() - 1.5f,
                                         point["z"].get<float>() - 2.5f);
        for (int i = 0; i < 40; ++i) script += "frames 60\nkey shift+d\nframes 240\n";
        Run(script);
        for (const auto& answer : last.answers)
            if (answer["served"][kind].get<int>() > 0) return true;
        return false;
    }

    engine::testing::AssetFolder save;
    DriveRun last;
};

TEST_F(GolfPoolGameTest, AGolferAndASwimmerComeWorkOutAndLeave) {
    std::string money;
    for (int i = 0; i < 30; ++i) money += "key 3\n";
    Run(money);
    for (int step = 0; step < 60 && RoomState(4) != 4; ++step) {
        const nlohmann::json next = NextPurchase();
        ASSERT_FALSE(next.is_null()) << "nothing on sale before the golf range opened";
        Run(fmt::format("walk {} {}\nframes 240\n", next["x"].get<float>(),
                        next["z"].get<float>()));
    }
    ASSERT_EQ(RoomState(4), 4) << "the golf range never opened";

    EXPECT_TRUE(Serve("sp.0.4.0.0", "golf")) << "no golfer finished";
    EXPECT_TRUE(Serve("sp.0.3.0.0", "pool")) << "no swimmer finished";
    EXPECT_EQ(Last()["errors"].get<int>(), 0) << last.log;
}

}  // namespace
