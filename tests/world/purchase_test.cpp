// Buying by standing still: the delay, the fixed step, stopping and completing, the signals of
// a purchase, and the records of the money and the price, which always add up.

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "world/point_purchase.h"
#include "world/scene_parts.h"
#include "world_fixture.h"

namespace world_test {
namespace {

class PurchaseTest : public WorldFixture {
protected:
    // Room 0's treadmill on sale: price 20.
    GameEntity& OnSale() { return Point(0, 0, 1); }

    // A member of a committed record; -1 when the record or the member is missing.
    int Stored(const std::string& key, const std::string& member) {
        const std::string text = store.Committed(key);
        if (text.empty()) return -1;
        const auto record = nlohmann::json::parse(text);
        return record.contains(member) ? record[member].get<int>() : -1;
    }
    int StoredMoney() { return Stored("playerData", "Core.PlayerData.PlayerMoneyComponent"); }
    int StoredCost(const std::string& key) { return Stored(key, "Game.PointCostComponent"); }

    void StepOn(GameEntity& target) { target.isPlayerInsideDetectionArea(true); }
    bool Paying(GameEntity& target) { return target.isPurchaseProcess(); }
    // What losing focus, pausing and quitting do between frames: running purchases and the
    // money are written at once, in one commit.
    void GoAway() {
        Game::SavePurchasesInProgress(game());
        dataStorage->WritePendingSaves();
        store.Commit();
    }

    const Game::StateAnimator& Patch(const std::string& point) {
        return *scene.Find(point + "/Parts/OnSale/Patch")->GetBehaviour<Game::StateAnimator>();
    }
};

TEST_F(PurchaseTest, StandingStillDrainsTheMoneyStepByStepUntilThePointIsBought) {
    Open();
    StepOn(OnSale());
    // The point went on sale in the first frame and can't be bought for two seconds.
    ASSERT_TRUE(FramesUntil([&] { return Paying(OnSale()); }));
    EXPECT_GE(clock.timeSinceStart(), 2.0f);
    EXPECT_EQ(OnSale().spendCostStep().value, 1);  // 20 / (1.5 s / (1/60 s)) + 1
    int frames = 0;
    while (Paying(OnSale()) && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 19);  // the first of 20 payments came with the start
    EXPECT_EQ(Money(), 80);
    EXPECT_EQ(OnSale().servicePointState().value, Game::ServicePointState::Purchased);
    EXPECT_FALSE(OnSale().isPlayerInsideDetectionArea());

    Frame();  // the sale chain answers in the next frame
    EXPECT_EQ(OnSale().servicePointState().value, Game::ServicePointState::ReadyToUse);
    EXPECT_FALSE(OnSale().hasBounds());
    // The second bought point of group 0 and of room 0 offers group 1 and room 1.
    EXPECT_EQ(Group(0, 1).servicePointsGroupState().value, Game::ServicePointsGroupState::OnSale);
    EXPECT_EQ(Room(1).roomState().value, Game::RoomState::OnSale);
    Frame();
    EXPECT_EQ(StoredCost("sp.0.0.0.1"), 0);
    EXPECT_EQ(Stored("sp.0.0.0.1", "Game.ServicePointStateComponent"), 3);
    EXPECT_EQ(StoredMoney(), 80);
}

TEST_F(PurchaseTest, TheStepIsFixedWhenThePurchaseStartsFromThePriceAndTheFrameTime) {
    Open();
    PlayerData().ReplacePlayerMoney(1000);
    Game::DelayCounterBeforeStartPurchaseProcessSystem start(game(), config);
    clock.Advance(2.0);
    struct Case {
        int cost;
        double frameSeconds;
        int step;
    } cases[] = {{450, 1 / 60.0, 6}, {89, 1 / 60.0, 1}, {90, 1 / 60.0, 2},
                 {1, 1 / 60.0, 1},   {0, 1 / 60.0, 1},  {450, 1 / 30.0, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        GameEntity& target = game().CreateEntity();
        target.AddPointCost(c.cost);
        target.isPlayerInsideDetectionArea(true);
        clock.Advance(c.frameSeconds);
        start.Execute();
        EXPECT_EQ(target.spendCostStep().value, c.step);
        EXPECT_TRUE(target.isStartPurchaseProcess());
        target.Destroy();
    }
}

TEST_F(PurchaseTest, MovingStopsThePurchaseAndTheRestOfThePriceWaitsForTheNextOne) {
    Open();
    StepOn(OnSale());
    ASSERT_TRUE(FramesUntil([&] { return Paying(OnSale()); }));
    for (int i = 0; i < 4; ++i) Frame();
    Walk();
    Frame();
    EXPECT_FALSE(Paying(OnSale()));
    EXPECT_EQ(OnSale().pointCost().value, 15);
    EXPECT_EQ(Money(), 95);
    EXPECT_FALSE(Patch("World/Room0/G0/T1").GetBool("pulsing"));

    // Standing still again waits the whole delay, then goes on from the price left.
    StandStill();
    const float stoodAt = clock.timeSinceStart();
    ASSERT_TRUE(FramesUntil([&] { return Paying(OnSale()); }));
    EXPECT_GE(clock.timeSinceStart(), stoodAt + 1.0f);
    ASSERT_TRUE(FramesUntil([&] { return !Paying(OnSale()); }));
    EXPECT_EQ(Money(), 80);
}

TEST_F(PurchaseTest, WhenTheMoneyRunsOutThePurchaseStopsAndRestartsOnceThereIsMoney) {
    Open();
    PlayerData().ReplacePlayerMoney(5);
    StepOn(OnSale());
    ASSERT_TRUE(FramesUntil([&] { return Paying(OnSale()); }));
    ASSERT_TRUE(FramesUntil([&] { return !Paying(OnSale()); }));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(OnSale().pointCost().value, 15);
    Frame();
    EXPECT_EQ(StoredMoney(), 0);  // both records went into the same commit
    EXPECT_EQ(StoredCost("sp.0.0.0.1"), 15);

    PlayerData().ReplacePlayerMoney(100);
    Frame();
    EXPECT_TRUE(Paying(OnSale()));  // still standing still for long enough
}

TEST_F(PurchaseTest, KilledAtAnyFrameTheStoredMoneyAndTheStoredPriceAgree) {
    Open();
    Frame();  // the first records
    // Money paid in leaves the player and comes off the price: the difference stays.
    const int balance = StoredMoney() - StoredCost("sp.0.0.0.1");
    ASSERT_EQ(balance, 80);
    auto check = [&] {
        EXPECT_EQ(StoredMoney() - StoredCost("sp.0.0.0.1"), balance)
            << "at " << clock.timeSinceStart() << " s";
    };
    StepOn(OnSale());
    while (!Paying(OnSale())) {
        Frame();
        check();
    }
    for (int i = 0; i < 8; ++i) {
        Frame();
        check();
    }
    Walk();  // stops half way
    for (int i = 0; i < 60; ++i) {
        Frame();
        check();
    }
    StandStill();
    while (OnSale().servicePointState().value == Game::ServicePointState::OnSale) {
        Frame();
        check();
    }
    for (int i = 0; i < 60; ++i) {
        Frame();
        check();
    }
    EXPECT_EQ(StoredCost("sp.0.0.0.1"), 0);
}

TEST_F(PurchaseTest, GoingAwayDuringAPurchaseStoresThePriceWithTheMoneyPaidSoFar) {
    Open();
    Frame();
    StepOn(OnSale());
    ASSERT_TRUE(FramesUntil([&] { return Paying(OnSale()); }));
    for (int i = 0; i < 5; ++i) Frame();
    GoAway();
    EXPECT_EQ(StoredMoney(), Money());
    EXPECT_EQ(StoredCost("sp.0.0.0.1"), OnSale().pointCost().value);
    EXPECT_EQ(StoredMoney() - StoredCost("sp.0.0.0.1"), 80);
    // The point is stored on sale, as it is: nothing else is saved.
    EXPECT_EQ(Stored("sp.0.0.0.1", "Game.ServicePointStateComponent"), 1);
}

TEST_F(PurchaseTest, APurchaseCompletedRightAfterGoingAwayIsStoredBought) {
    Open();
    Frame();
    StepOn(OnSale());
    ASSERT_TRUE(FramesUntil([&] { return OnSale().pointCost().value == 1; }));
    // The window loses focus with one step left; on the desktop the game runs on.
    GoAway();
    Frame();  // the last step
    ASSERT_EQ(OnSale().servicePointState().value, Game::ServicePointState::Purchased);
    Frame();
    // Killed now, the next start finds the point bought and the money spent.
    EXPECT_EQ(Stored("sp.0.0.0.1", "Game.ServicePointStateComponent"), 2);
    EXPECT_EQ(StoredCost("sp.0.0.0.1"), 0);
    EXPECT_EQ(StoredMoney(), 80);
}

TEST_F(PurchaseTest, ARoomEnteredRightAfterGoingAwayDuringAPurchaseIsStored) {
    Open();
    Frame();
    StepOn(OnSale());
    ASSERT_TRUE(FramesUntil([&] { return Paying(OnSale()); }));
    GoAway();  // the player's record is written with the purchase
    game().CreateEntity().AddTriggerPointDetectPlayerRoomSpace(Room(1).hashCode().value);
    Frame();
    ASSERT_EQ(PlayerData().playerGameRoom().value, 1);
    Frame();
    EXPECT_EQ(Stored("playerData", "Core.PlayerData.PlayerGameRoomComponent"), 1);
}

TEST_F(PurchaseTest, AStoredNegativePriceCountsAsNothingLeftToPay) {
    store.SetString("sp.0.0.0.1",
                    R"({"Game.PointCostComponent":-50,"Game.ServicePointStateComponent":1})");
    Open();
    EXPECT_EQ(OnSale().pointCost().value, 0);
    StepOn(OnSale());
    ASSERT_TRUE(FramesUntil(
        [&] { return OnSale().servicePointState().value != Game::ServicePointState::OnSale; }));
    EXPECT_EQ(Money(), 100);
}

// Hears the player's pay signals, as the player's view does, in the order they come.
struct PayListener final : IPlayerStartPayListener, IPlayerFinishPayListener {
    void OnPlayerStartPay(GameEntity&) override { heard.push_back("start"); }
    void OnPlayerFinishPay(GameEntity&) override { heard.push_back("finish"); }
    std::vector<std::string> heard;
};

TEST_F(PurchaseTest, APurchaseThatStartsAndEndsInOneFrameEndsWithEverythingStopped) {
    Open();
    PayListener pay;
    player->AddPlayerStartPayListener(static_cast<IPlayerStartPayListener*>(&pay));
    player->AddPlayerFinishPayListener(static_cast<IPlayerFinishPayListener*>(&pay));
    OnSale().ReplacePointCost(0);
    StepOn(OnSale());
    ASSERT_TRUE(FramesUntil(
        [&] { return OnSale().servicePointState().value != Game::ServicePointState::OnSale; }));
    // Bought in the frame its purchase started: the effect and the pulsing end stopped.
    EXPECT_EQ(pay.heard, std::vector<std::string>{"finish"});
    EXPECT_FALSE(Patch("World/Room0/G0/T1").GetBool("pulsing"));
    const auto& mark =
        *scene.Find("World/Room0/G0/T1/Parts/OnSale/Mark")->GetBehaviour<Game::StateAnimator>();
    EXPECT_EQ(mark.Fired("hide"), 1);
    EXPECT_EQ(Money(), 100);
}

TEST_F(PurchaseTest, APurchaseThatRunsOnIsToldItsStartAndLaterItsFinish) {
    Open();
    PayListener pay;
    player->AddPlayerStartPayListener(static_cast<IPlayerStartPayListener*>(&pay));
    player->AddPlayerFinishPayListener(static_cast<IPlayerFinishPayListener*>(&pay));
    StepOn(OnSale());
    ASSERT_TRUE(FramesUntil([&] { return Paying(OnSale()); }));
    Frame();
    EXPECT_EQ(pay.heard, std::vector<std::string>{"start"});
    EXPECT_TRUE(Patch("World/Room0/G0/T1").GetBool("pulsing"));
    ASSERT_TRUE(FramesUntil([&] { return !Paying(OnSale()); }));
    EXPECT_EQ(pay.heard, (std::vector<std::string>{"start", "finish"}));
    EXPECT_FALSE(Patch("World/Room0/G0/T1").GetBool("pulsing"));
}

TEST_F(PurchaseTest, APurchaseBoughtInOneFrameBesideARunningOneLeavesTheEffectOnUntilItEnds) {
    Open();
    PayListener pay;
    player->AddPlayerStartPayListener(static_cast<IPlayerStartPayListener*>(&pay));
    player->AddPlayerFinishPayListener(static_cast<IPlayerFinishPayListener*>(&pay));
    Group(0, 1).ReplaceServicePointsGroupState(Game::ServicePointsGroupState::OnSale);
    Frame();
    StepOn(OnSale());
    ASSERT_TRUE(FramesUntil([&] { return Paying(OnSale()); }));
    Frame();
    // A free group starts and is bought in one frame while the point still drains the money.
    Group(0, 1).ReplacePointCost(0);
    StepOn(Group(0, 1));
    Frame();
    ASSERT_EQ(Group(0, 1).servicePointsGroupState().value, Game::ServicePointsGroupState::Open);
    ASSERT_TRUE(Paying(OnSale()));
    EXPECT_EQ(pay.heard, std::vector<std::string>{"start"});
    ASSERT_TRUE(FramesUntil([&] { return !Paying(OnSale()); }));
    EXPECT_EQ(pay.heard, (std::vector<std::string>{"start", "finish"}));
    EXPECT_EQ(Money(), 80);
}

TEST_F(PurchaseTest, ABoughtGroupOpensAndOffersItsPointsInTheNextFrame) {
    Open();
    Group(0, 1).ReplaceServicePointsGroupState(Game::ServicePointsGroupState::OnSale);
    Frame();
    StepOn(Group(0, 1));
    ASSERT_TRUE(FramesUntil([&] {
        return Group(0, 1).servicePointsGroupState().value == Game::ServicePointsGroupState::Open;
    }));
    EXPECT_EQ(Money(), 50);
    EXPECT_EQ(Point(0, 1, 0).servicePointState().value, Game::ServicePointState::Hide);
    Frame();
    EXPECT_EQ(Point(0, 1, 0).servicePointState().value, Game::ServicePointState::OnSale);
    Frame();
    EXPECT_EQ(Stored("spg.0.0.1", "Game.ServicePointsGroupStateComponent"), 2);
    EXPECT_EQ(StoredMoney(), 50);
}

TEST_F(PurchaseTest, TheDebugReportTellsTheTimeAndTheMoneyARunningPurchaseHasTaken) {
    Open();
    StepOn(OnSale());
    ASSERT_TRUE(FramesUntil([&] { return Paying(OnSale()); }));
    const float startedAt = OnSale().spendTime().value;
    for (int i = 0; i < 9; ++i) Frame(0.25);
    ASSERT_TRUE(Paying(OnSale()));
    std::vector<std::string> lines;
    const int hook = engine::AddLogHook(
        [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Game::PointPurchaseProcessSystem(game(), config).DbgMoneyAndTimeSpent(OnSale(), Money());
    engine::RemoveLogHook(hook);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(fmt::format("Total spend time is:   <color=#00B4D8>{}</color>",
                                        clock.timeSinceStart() - startedAt)),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(
                  fmt::format("Total spend money is:   <color=#F4A261>{}</color>", 100 - Money())),
              std::string::npos)
        << lines[1];
}

}  // namespace
}  // namespace world_test
