// The sale chain: what a purchase, or a restored record, offers next.

#include "world/points_systems.h"
#include "world/scene_parts.h"
#include "world_fixture.h"

namespace world_test {
namespace {

using Game::RoomState;
using Game::ServicePointsGroupState;
using Game::ServicePointState;
using Game::ServicePointType;

// Drives the purchase chain at two scales. The first tests seed the store or change a room's state
// in the full gym, run frames and compare entities, animators and committed records; the later
// ones run the points systems on hand-made entities. Records must be stored before Open, which
// already runs the first frame. The chain advances frame by frame, so the number of Frame calls
// between checks is part of what is tested.
class SaleChainTest : public WorldFixture {
protected:
    const Game::StateAnimator& AnimatorOf(const std::string& path) {
        return *scene.Find(path)->GetBehaviour<Game::StateAnimator>();
    }
};

TEST_F(SaleChainTest, APointStoredAsBoughtIsReadyAtOnceAndCountsTowardsWhatComesNext) {
    store.SetString("sp.0.0.0.1",
                    R"({"Game.PointCostComponent":0,"Game.ServicePointStateComponent":2})");
    Open();
    GameEntity& point = Point(0, 0, 1);
    EXPECT_EQ(point.servicePointState().value, ServicePointState::ReadyToUse);
    EXPECT_FALSE(point.isServicePointStatePurchased());
    EXPECT_TRUE(point.isServicePointStateReadyToUse());
    // Shown ready straight away, without the opening.
    const auto& animator = AnimatorOf("World/Room0/G0/T1");
    EXPECT_TRUE(animator.IsInState("ActivePoint-Active"));
    EXPECT_EQ(animator.Fired("Open"), 0);
    EXPECT_TRUE(scene.Find("World/Room0/G0/T1/Model")->activeSelf());
    // T0 is authored as ready and T1 is the second bought point, so the threshold of two is met
    // for group 1 and for room 1 alike.
    EXPECT_EQ(Group(0, 1).servicePointsGroupState().value, ServicePointsGroupState::OnSale);
    EXPECT_EQ(Room(1).roomState().value, RoomState::OnSale);
}

TEST_F(SaleChainTest, ABoughtRoomOpensAndGivesAwayItsFirstPointAndGroup) {
    Open();
    Room(1).ReplaceRoomState(RoomState::Purchased);
    Frame();
    EXPECT_EQ(Room(1).roomState().value, RoomState::Open);
    EXPECT_FALSE(Room(1).hasBounds());
    EXPECT_EQ(Point(1, 0, 0).servicePointState().value, ServicePointState::Purchased);
    EXPECT_EQ(Group(1, 0).servicePointsGroupState().value, ServicePointsGroupState::Open);
    // The second point lags by a frame: the group has only just opened, and its points are offered
    // in the next frame.
    EXPECT_EQ(Point(1, 0, 1).servicePointState().value, ServicePointState::Hide);
    Frame();
    EXPECT_EQ(Point(1, 0, 0).servicePointState().value, ServicePointState::ReadyToUse);
    EXPECT_EQ(Point(1, 0, 1).servicePointState().value, ServicePointState::OnSale);
    Frame();
    // The live room is already Open, which is stored as 4, yet its record keeps 3, Purchased.
    // Committed sees only what a commit wrote, not what is buffered.
    EXPECT_NE(store.Committed("room.0.1").find("RoomStateComponent\":3"), std::string::npos);
    // The gift keeps its Purchased record: ReadyToUse is not saved.
    EXPECT_NE(store.Committed("sp.0.1.0.0").find("ServicePointStateComponent\":2"),
              std::string::npos);
}

TEST_F(SaleChainTest, ARoomStillStoredAsBoughtIsOpenedAgainAtStart) {
    store.SetString("room.0.1", R"({"Game.PointCostComponent":0,"Game.RoomStateComponent":3})");
    store.SetString("sp.0.1.0.0",
                    R"({"Game.PointCostComponent":0,"Game.ServicePointStateComponent":2})");
    Open();
    EXPECT_EQ(Room(1).roomState().value, RoomState::Open);
    // A point stored as bought in an open room is ready after the first frame; here the room opens
    // again, so its gift takes one frame more.
    EXPECT_EQ(Point(1, 0, 0).servicePointState().value, ServicePointState::Purchased);
    Frame();
    EXPECT_EQ(Point(1, 0, 0).servicePointState().value, ServicePointState::ReadyToUse);
}

TEST_F(SaleChainTest, ARestoredOpenRoomShowsItsOpenLookWithoutTheOpening) {
    store.SetString("room.0.1", R"({"Game.PointCostComponent":0,"Game.RoomStateComponent":4})");
    Open();
    EXPECT_TRUE(AnimatorOf("World/Room1/LockDoor").IsInState("Opened"));
    // A played opening could end in the same look, so the trigger count here and the confetti's
    // play count below tell the two apart.
    EXPECT_EQ(AnimatorOf("World/Room1/LockDoor").Fired("Open"), 0);
    EXPECT_TRUE(scene.Find("World/Room1/Built")->activeSelf());
    EXPECT_FALSE(scene.Find("World/Room1/Construction")->activeSelf());
    EXPECT_EQ(
        scene.Find("World/Room1/Expansion/Confetti")->GetBehaviour<Game::SimpleEffect>()->plays(),
        0);
}

// Hand-made points of one group, to try the offering rules on every kind.
class OfferingTest : public GameFixture {
protected:
    OfferingTest() { systems->Add<Game::PointsSystems>(game(), config); }
    GameEntity& MakePoint(int index, ServicePointType type, ServicePointState state) {
        GameEntity& point = game().CreateEntity();
        point.isServicePoint(true);
        point.AddRoomIndex(0);
        point.AddServicePointsGroupIndex(0);
        point.AddServicePointIndex(index);
        point.AddServicePointType(type);
        point.AddServicePointState(state);
        point.AddPointCost(10);
        return point;
    }
    // The group waits for `unlock` bought points and then costs `cost`; both are plain ints, so
    // swapping them compiles and silently tests another case.
    GameEntity& MakeGroup(int index, ServicePointsGroupState state, int cost, int unlock) {
        GameEntity& group = game().CreateEntity();
        group.isServicePointsGroup(true);
        group.AddRoomIndex(0);
        group.AddServicePointsGroupIndex(index);
        group.AddServicePointsGroupState(state);
        group.AddServicePointsGroupUnlockNumber(unlock);
        group.AddPointCost(cost);
        return group;
    }
    GameConfig config;
};

TEST_F(OfferingTest, AnOpenedGroupOffersItsPointsButGolfAndPoolsComeOneByOne) {
    GameEntity& golf0 = MakePoint(0, ServicePointType::Golf, ServicePointState::Hide);
    GameEntity& golf1 = MakePoint(1, ServicePointType::Golf, ServicePointState::Hide);
    GameEntity& cycle2 = MakePoint(2, ServicePointType::Cycle, ServicePointState::Hide);
    GameEntity& golf3 = MakePoint(3, ServicePointType::Golf, ServicePointState::Hide);
    GameEntity& pool4 = MakePoint(4, ServicePointType::SwimmingPool, ServicePointState::Hide);
    GameEntity& pool5 = MakePoint(5, ServicePointType::SwimmingPool, ServicePointState::Hide);
    MakeGroup(0, ServicePointsGroupState::Open, 0, 2);
    Frame();
    EXPECT_EQ(golf0.servicePointState().value, ServicePointState::OnSale);
    EXPECT_EQ(cycle2.servicePointState().value, ServicePointState::OnSale);
    // Pool 4 stays hidden although it is the first pool, while golf 0 at index 0 is offered: an
    // opened group does not start a row that begins further in.
    for (GameEntity* hidden : {&golf1, &golf3, &pool4, &pool5})
        EXPECT_EQ(hidden->servicePointState().value, ServicePointState::Hide);

    golf0.ReplaceServicePointState(ServicePointState::Purchased);
    Frame();
    EXPECT_EQ(golf1.servicePointState().value, ServicePointState::OnSale);
    golf1.ReplaceServicePointState(ServicePointState::ReadyToUse);
    Frame();
    // The point after golf 1 is a cycle, so golf 3 is never offered this way.
    EXPECT_EQ(golf3.servicePointState().value, ServicePointState::Hide);
    // Reaching ReadyToUse straight from Hide is enough to offer the neighbour at index 5, since it
    // is a pool too.
    pool4.ReplaceServicePointState(ServicePointState::ReadyToUse);
    Frame();
    EXPECT_EQ(pool5.servicePointState().value, ServicePointState::OnSale);
}

TEST_F(OfferingTest, TheNextGroupIsOfferedOnceEnoughPointsAreBoughtAndOpensAtOnceWhenFree) {
    // With a threshold of 2, one bought point leaves the group at Hide; two bring it to OnSale at
    // price 30, or straight to Open at price 0. The row with threshold 0 still has one bought
    // point, so it does not cover a group with none.
    struct Case {
        int unlock;
        int cost;
        int bought;
        ServicePointsGroupState expected;
    } cases[] = {
        {2, 30, 1, ServicePointsGroupState::Hide},
        {2, 30, 2, ServicePointsGroupState::OnSale},
        {0, 30, 1, ServicePointsGroupState::OnSale},
        {2, 0, 2, ServicePointsGroupState::Open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unlock << " " << c.cost << " " << c.bought);
        std::vector<GameEntity*> made;
        // Point 0 is Purchased and point 1 Occupied, so the rows with two points pass only if a
        // point in use still counts as bought.
        for (int i = 0; i < c.bought; ++i)
            made.push_back(
                &MakePoint(i, ServicePointType::Treadmill,
                           i == 0 ? ServicePointState::Purchased : ServicePointState::Occupied));
        GameEntity& next = MakeGroup(1, ServicePointsGroupState::Hide, c.cost, c.unlock);
        made.push_back(&next);
        Frame();
        EXPECT_EQ(next.servicePointsGroupState().value, c.expected);
        // Points left alive would add to the next row's count: one from the first row and two from
        // the second would make three.
        for (GameEntity* entity : made) entity->Destroy();
    }
}

}  // namespace
}  // namespace world_test
