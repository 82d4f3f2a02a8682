// The first half of a visit: the walk to the waiting area, the queue, the claim of a point and
// the arrivals, with agents that arrive when the test says so.

#include <gtest/gtest.h>

#include "client_fixture.h"
#include "clients/arrival_systems.h"
#include "clients/service_point_selection.h"
#include "world/service_point_state_systems.h"

namespace {

class ClientVisitTest : public ClientFixture {
protected:
    // The wait is processed before the distances are measured, so a wait that ends in a frame lets
    // the arrival count in that same frame. The measuring comes before the selection, and the
    // conversion of the point states comes last, after the claims it has to follow.
    ClientVisitTest() {
        systems->Add<Game::ClientWaitBeforeMeasureDistanceDelayProcessSystem>(game());
        systems->Add<Game::ClientDistanceToWaitingAreaMeasureSystem>(game());
        systems->Add<Game::ClientDistanceToServicePointMeasureSystem>(game());
        systems->Add<Game::ClientDistanceToLeavingPointMeasureSystem>(game());
        systems->Add<Game::ClientRequestWaitingAreaPointReactSystem>(game());
        systems->Add<Game::SelectionServicePointsForClientsProcessSystem>(game(), config);
        // The world's state flags follow the claims later in the frame, as in the game.
        systems->Add<Game::ServicePointStateConvertSystem>(game());
    }

    // A client at the very start of its visit: spawned and asking for a spot in the waiting area,
    // which the next frame answers.
    GameEntity& NewClient(int room) {
        GameEntity& client = WalkingClient(room);
        client.isClientStateSpawned(true);
        client.isClientRequestWaitingAreaPoint(true);
        return client;
    }

    // Counts by the state's value and not by a flag, over the points of all rooms.
    int Claimed() {
        std::vector<ecs::Entity*> points;
        game()
            .GetGroup(GameMatcher::AllOf({GameComponentsLookup::ServicePoint}))
            .GetEntities(points);
        int claimed = 0;
        for (ecs::Entity* point : points)
            if (static_cast<GameEntity&>(*point).servicePointState().value ==
                Game::ServicePointState::Claimed)
                ++claimed;
        return claimed;
    }
};

TEST_F(ClientVisitTest, WalksToTheAreaQueuesClaimsAndReachesThePoint) {
    Room(1);
    WaitingArea(1, Game::Box{{4.0f, 3.0f, 6.0f}, {1.0f, 1.0f, 2.0f}});
    GameEntity& point = Point(1, 5.0f, {10.0f, 0.0f, 2.0f});
    GameEntity& client = NewClient(1);
    FakeWalker& walker = WalkerOf(client);
    walker.reached = true;  // already standing still: only the wait holds it

    // A frame of no length still runs all the systems, so the clock stays at 0 and the times below
    // are easy to add up.
    Frame(0.0);
    ASSERT_TRUE(client.isClientStateGoToWaitingArea());
    EXPECT_TRUE(client.isClientStateSpawned());
    // The box spans 4 ± 1 in x and 6 ± 2 in z. Its height of 3 is dropped, as the spot is put on
    // the ground.
    const glm::vec3 spot = client.navigationDestinationPosition().value;
    EXPECT_EQ(spot.y, 0.0f);
    EXPECT_GE(spot.x, 3.0f);
    EXPECT_LE(spot.x, 5.0f);
    EXPECT_GE(spot.z, 4.0f);
    EXPECT_LE(spot.z, 8.0f);
    // The stamp is a point in time and not a length: now, 0, plus the client's wait of 2.
    EXPECT_FLOAT_EQ(client.clientWaitBeforeMeasureDistanceDelay().value, 2.0f);

    Frame(1.5);
    EXPECT_TRUE(client.isClientStateGoToWaitingArea()) << "arrived before its wait ran out";
    Frame(0.5);  // now equals the delay: the wait lifts and the arrival counts in this frame
    ASSERT_TRUE(client.isClientStateSearchServicePoint());
    EXPECT_FLOAT_EQ(client.clientRequestServicePoint().time, 2.0f);
    // The selection ran at 0 and is next due at 1; it ran again at 1.5, so not before 2.5.
    Frame(0.5);
    ASSERT_TRUE(client.isClientStateGoToServicePoint());
    EXPECT_FALSE(client.isClientStateSearchServicePoint());
    EXPECT_EQ(point.servicePointState().value, Game::ServicePointState::Claimed);
    EXPECT_EQ(client.navigationDestinationPosition().value, glm::vec3(10.0f, 0.0f, 2.0f));
    EXPECT_EQ(client.servicePointHash().value, point.hashCode().value);
    EXPECT_EQ(client.servicePointType().value, Game::ServicePointType::Treadmill);

    // The claim at 2.5 started a new wait of 2, which ends at 4.5. The walker still reports that
    // it has arrived, so only the wait keeps the client walking at 3.5.
    Frame(1.0);
    EXPECT_TRUE(client.isClientStateGoToServicePoint());
    Frame(1.0);
    EXPECT_TRUE(client.isClientStateServicePointReached());
    EXPECT_FALSE(client.isClientStateGoToServicePoint());
}

// The only waiting area belongs to room 2. It must not be lent to the client of room 1, which
// keeps its spawned state and gets no destination.
TEST_F(ClientVisitTest, ARoomWithoutWaitingAreaLeavesItsClientsAtTheirSpawnSpot) {
    Room(1);
    WaitingArea(2, Game::Box{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}});
    GameEntity& client = NewClient(1);
    Frame(0.0);
    EXPECT_TRUE(client.isClientStateSpawned());
    EXPECT_FALSE(client.isClientStateGoToWaitingArea());
    EXPECT_FALSE(client.hasNavigationDestinationPosition());
}

TEST_F(ClientVisitTest, ALeavingClientGoesOnceItsWaitIsOverAndItsWalkHasEnded) {
    GameEntity& client = WalkingClient(1);
    client.isClientStateLeaving(true);
    // Set by hand as a time on the clock: at 1.0 the client is still there, and at 2.0 the wait is
    // over and the entity is destroyed.
    client.AddClientWaitBeforeMeasureDistanceDelay(2.0f);
    WalkerOf(client).reached = true;
    Frame(1.0);
    ASSERT_TRUE(client.isEnabled());
    Frame(1.0);
    EXPECT_FALSE(client.isEnabled());
}

// The client made first has the latest stamp, so order of creation cannot pass for order of
// waiting. Among clients the smallest stamp, 3, wins; among points the largest idle stamp, 50,
// wins. Where stamps are equal, the one made first is taken, for clients and points alike.
TEST_F(ClientVisitTest, ServesTheLongestWaitingClientTheMostRecentlyReadyPoint) {
    Room(1);
    // The stamps lie ahead of the clock, which is still at 0. That does no harm here, since the
    // outcome rests on how they compare with each other.
    GameEntity& later = QueuedClient(1, 8.0f);
    GameEntity& first = QueuedClient(1, 3.0f);
    GameEntity& tie = QueuedClient(1, 3.0f);
    GameEntity& old = Point(1, 10.0f);
    GameEntity& recent = Point(1, 50.0f);
    GameEntity& recentTie = Point(1, 50.0f);

    Frame(0.0);
    EXPECT_TRUE(first.isClientStateGoToServicePoint());
    EXPECT_TRUE(later.isClientStateSearchServicePoint());
    EXPECT_TRUE(tie.isClientStateSearchServicePoint()) << "only one client per room per run";
    EXPECT_EQ(first.servicePointHash().value, recent.hashCode().value);
    EXPECT_EQ(old.servicePointState().value, Game::ServicePointState::ReadyToUse);
    EXPECT_EQ(recentTie.servicePointState().value, Game::ServicePointState::ReadyToUse);
}

// The limit of one claim a run holds for each room by itself, so rooms 1 and 2 are both served at
// 0. Room 3 has a client and a ready point and lacks only the open flag.
TEST_F(ClientVisitTest, ClaimsOnlyInOpenRoomsAndInEachOpenRoomInOneRun) {
    Room(1);
    Room(2);
    Room(3, false);
    GameEntity& one = QueuedClient(1, 1.0f);
    GameEntity& two = QueuedClient(2, 1.0f);
    GameEntity& closed = QueuedClient(3, 1.0f);
    Point(1, 1.0f);
    Point(2, 1.0f);
    Point(3, 1.0f);
    Frame(0.0);
    EXPECT_TRUE(one.isClientStateGoToServicePoint());
    EXPECT_TRUE(two.isClientStateGoToServicePoint());
    EXPECT_TRUE(closed.isClientStateSearchServicePoint());
}

TEST_F(ClientVisitTest, RunsAtMostOnceASecondCountingFromEachRun) {
    Room(1);
    // Five clients and five points are more than the four claims made below, so nothing but the
    // time between runs limits the count.
    for (int i = 0; i < 5; ++i) {
        QueuedClient(1, float(i));
        Point(1, float(i));
    }
    // Frames at 0.0, 0.6, 1.0, 1.7 and 2.05: runs at 0.0, 1.0 and 2.05.
    const double steps[] = {0.0, 0.6, 0.4, 0.7, 0.35, 0.9, 0.1};
    // The sixth frame, at 2.95, comes only 0.9 after the run at 2.05 and claims nothing; the
    // seventh, at 3.05, makes the fourth claim.
    const int claims[] = {1, 1, 2, 2, 3, 3, 4};
    for (size_t i = 0; i < std::size(steps); ++i) {
        Frame(steps[i]);
        EXPECT_EQ(Claimed(), claims[i]) << "at " << clock.timeSinceStart();
    }
}

TEST_F(ClientVisitTest, AVipNeedsFreePileSlotsForADoublePaymentAcrossTheWorld) {
    Room(1);
    GameEntity& vip = QueuedClient(1, 1.0f, true);
    GameEntity& behind = QueuedClient(1, 2.0f);
    Point(1, 1.0f);
    PileSlot(1);
    // This slot is in use, so it adds nothing to the free ones.
    PileSlot(2, true);
    Frame(0.0);  // 5 * 2 / 5 = 2 slots needed, 1 free in the world
    EXPECT_TRUE(vip.isClientStateSearchServicePoint());
    EXPECT_TRUE(behind.isClientStateSearchServicePoint()) << "no one passes a waiting VIP";

    PileSlot(3);  // another room's free slot counts too
    // Moves the clock to 1.0, when the selection is next due; in an earlier frame the new slot
    // would go unnoticed. The VIP then takes the only point, so the client behind it still waits.
    Frame(1.0);
    EXPECT_TRUE(vip.isClientStateGoToServicePoint());
    EXPECT_TRUE(behind.isClientStateSearchServicePoint());
}

TEST_F(ClientVisitTest, PointsThatAreNotUsableOrNotReadyAreLeftOut) {
    Room(1);
    GameEntity& client = QueuedClient(1, 1.0f);
    // The state is still ReadyToUse here and only the extra flag rules the point out, while the
    // next point is ruled out by its state.
    Point(1, 1.0f).isServicePointStateNotUsable(true);
    Point(1, 2.0f, glm::vec3(0.0f), Game::ServicePointState::Occupied);
    Frame(0.0);
    EXPECT_TRUE(client.isClientStateSearchServicePoint());
}

}  // namespace
