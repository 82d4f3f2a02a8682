// The player's presence turned into signals: enter and exit, the save of a partly paid target
// on the way out, and the staff window that a hiring desk asks for.

#include "world/scene_parts.h"
#include "world_fixture.h"

namespace world_test {
namespace {

class PresenceTest : public WorldFixture {
protected:
    GameEntity& Desk(int room) {
        return Find([&](GameEntity& e) {
            return e.isAssistantHiringDesk() && e.roomIndex().value == room;
        });
    }
    const Game::StateAnimator& Patch(const std::string& path) {
        return *scene.Find(path)->GetBehaviour<Game::StateAnimator>();
    }
};

TEST_F(PresenceTest, SteppingOnAndOffATargetLightsItsPatchAndPutsItOutAgain) {
    Open();
    GameEntity& point = Point(0, 0, 1);
    point.isPlayerInsideDetectionArea(true);
    Frame();
    EXPECT_TRUE(Patch("World/Room0/G0/T1/Parts/OnSale/Patch").GetBool("highlight"));
    point.isPlayerInsideDetectionArea(false);
    Frame();
    EXPECT_FALSE(Patch("World/Room0/G0/T1/Parts/OnSale/Patch").GetBool("highlight"));
    EXPECT_FALSE(point.isPlayerExitDetectionArea());  // one frame only
}

TEST_F(PresenceTest, APartlyPaidTargetIsSavedWithTheMoneyEachTimeThePlayerLeavesIt) {
    Open();
    GameEntity& point = Point(0, 0, 1);
    point.isPlayerInsideDetectionArea(true);
    ASSERT_TRUE(FramesUntil([&] { return point.isPurchaseProcess(); }));
    Frame();
    Walk();
    Frame();
    Frame();  // the stop's records are written in the frame after it
    const std::string stopped = store.Committed("sp.0.0.0.1");
    store.committed.clear();
    point.isPlayerInsideDetectionArea(false);
    Frame();
    Frame();
    EXPECT_EQ(store.Committed("sp.0.0.0.1"), stopped);
    EXPECT_NE(stopped.find("PointCostComponent\":18"), std::string::npos);
    EXPECT_NE(store.Committed("playerData"), "");
    // An untouched target is not saved when left.
    store.committed.clear();
    Point(0, 0, 0).isPlayerInsideDetectionArea(true);
    Frame();
    Point(0, 0, 0).isPlayerInsideDetectionArea(false);
    Frame();
    Frame();
    EXPECT_EQ(store.Committed("sp.0.0.0.0"), "");
}

TEST_F(PresenceTest, TheDeskAsksForItsStaffWindowOnceItsDelayHasRunWhereverThePlayerIs) {
    Open();
    GameEntity& desk = Desk(0);
    desk.isPlayerInsideDetectionArea(true);
    Frame();
    EXPECT_TRUE(desk.isPurchaseProcess());
    desk.isPlayerInsideDetectionArea(false);  // straight out again
    const float due = desk.delay().value;
    EXPECT_NEAR(due, clock.timeSinceStart() + 1.0f, 1e-4);
    // The request entities stay: this gym has no Ui clean-up to destroy them.
    const ecs::Group& requests =
        contexts().ui().GetGroup(UiMatcher::AllOf({UiComponentsLookup::UIAssistantWindowOpen}));
    float requestedAt = -1.0f;
    for (int i = 0; i < 120; ++i) {
        Frame();
        if (requestedAt < 0.0f && requests.count() > 0) requestedAt = clock.timeSinceStart();
    }
    EXPECT_GE(requestedAt, due);
    EXPECT_LT(requestedAt, due + 1.5f / 60.0f);
    ASSERT_EQ(requests.count(), 1u);
    std::vector<ecs::Entity*> made;
    requests.GetEntities(made);
    EXPECT_EQ(static_cast<UiEntity&>(*made[0]).uIAssistantWindowRoomIndex().value, 0);
    // The window is open until it clears PurchaseProcess: stepping in again asks for nothing.
    desk.isPlayerInsideDetectionArea(true);
    Frame();
    EXPECT_FALSE(desk.hasDelay());
    // Once it has closed, stepping out and in again asks anew.
    desk.isPurchaseProcess(false);
    desk.isPlayerInsideDetectionArea(false);
    Frame();
    desk.isPlayerInsideDetectionArea(true);
    Frame();
    EXPECT_TRUE(desk.hasDelay());
}

}  // namespace
}  // namespace world_test
