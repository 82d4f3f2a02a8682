// Who comes in, and how fast a client walks.

#include <gtest/gtest.h>

#include "client_fixture.h"
#include "clients/client_spawner.h"

namespace {

class ClientSpawnerTest : public ClientFixture {
protected:
    // Called by each test that needs the spawner and not by the constructor, since one test has to
    // add it again to fresh systems and another tests only the velocity.
    void Start() { systems->Add<Game::ClientsSpawnZoneExecuteSystem>(game(), config); }

    // The entities are copied out of the group into a list, so the caller can destroy them while
    // it goes through them.
    std::vector<GameEntity*> Requests() {
        std::vector<ecs::Entity*> found;
        game()
            .GetGroup(GameMatcher::AllOf({GameComponentsLookup::RequestNewClient}))
            .GetEntities(found);
        std::vector<GameEntity*> requests;
        for (ecs::Entity* entity : found) requests.push_back(static_cast<GameEntity*>(entity));
        return requests;
    }

    // Requests become clients the way client creation would make them.
    int TurnRequestsIntoClients() {
        int made = 0;
        for (GameEntity* request : Requests()) {
            // Only the room index is carried over, as that is what counts towards a full room; the
            // spot and the VIP mark are dropped.
            WalkingClient(request->roomIndex().value);
            request->Destroy();
            ++made;
        }
        return made;
    }
};

// One usable point and an allowance of two make a limit of three. Six attempts are made, so the
// last three must find the room full.
TEST_F(ClientSpawnerTest, FillsARoomToItsUsablePointsPlusTheAllowance) {
    Start();
    Point(1, 0.0f);
    SpawnZone(1, Game::Box{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}});
    int clients = 0;
    for (int i = 0; i < 6; ++i) {
        Frame(0.5);
        clients += TurnRequestsIntoClients();
    }
    EXPECT_EQ(clients, 3);

    // One starts leaving: it no longer counts, and the next attempt fills its place.
    std::vector<ecs::Entity*> found;
    game().GetGroup(GameMatcher::AllOf({GameComponentsLookup::Client})).GetEntities(found);
    static_cast<GameEntity*>(found[0])->isClientStateLeaving(true);
    Frame(0.5);
    EXPECT_EQ(TurnRequestsIntoClients(), 1);
}

// Each state is tried in a world of its own. A point that counts gives 1 + 2 = 3 clients, and a
// room with no counting point gets none at all, not even the allowance.
TEST_F(ClientSpawnerTest, CountsOnlyPointsFromReadyToUseOn) {
    struct Case {
        Game::ServicePointState state;
        int clients;
    };
    const Case cases[] = {
        {Game::ServicePointState::Hide, 0},      {Game::ServicePointState::OnSale, 0},
        {Game::ServicePointState::Purchased, 0}, {Game::ServicePointState::ReadyToUse, 3},
        {Game::ServicePointState::Claimed, 3},   {Game::ServicePointState::Occupied, 3},
        {Game::ServicePointState::NotUsable, 3},
    };
    for (const Case& c : cases) {
        // The contexts must be replaced before the systems are built, because Start binds the
        // spawner to the current game context. Without this the clients of one case would fill the
        // room of the next.
        Contexts::sharedInstance(std::make_unique<Contexts>());
        systems = std::make_unique<ecs::Systems>();
        Start();
        Point(1, 0.0f, glm::vec3(0.0f), c.state);
        Point(2, 0.0f);  // another room's point gives this room nothing
        SpawnZone(1, Game::Box{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}});
        int clients = 0;
        for (int i = 0; i < 8; ++i) {
            Frame(0.5);
            clients += TurnRequestsIntoClients();
        }
        EXPECT_EQ(clients, c.clients) << "state " << int(c.state);
    }
}

TEST_F(ClientSpawnerTest, EveryNthRequestIsAVipAndEverySpotLiesInTheZoneAtHeightZero) {
    Start();
    // With 40 points the limit is far above the 30 clients made here, so the room never stops the
    // count.
    for (int i = 0; i < 40; ++i) Point(1, 0.0f);
    // Centre 5 and half size 2 give x from 3 to 7; centre -3 and half size 0.5 give z from -3.5 to
    // -2.5. The centre's height of 2 must not reach the spot. An interval of 0 makes a request due
    // in every frame.
    SpawnZone(1, Game::Box{{5.0f, 2.0f, -3.0f}, {2.0f, 1.0f, 0.5f}}, 0.0f);
    std::vector<int> vips;
    for (int n = 1; n <= 30; ++n) {
        Frame(0.1);
        const std::vector<GameEntity*> requests = Requests();
        ASSERT_EQ(requests.size(), 1u) << "request " << n;
        GameEntity& request = *requests[0];
        const glm::vec3 spot = request.position().value;
        EXPECT_EQ(spot.y, 0.0f);
        EXPECT_GE(spot.x, 3.0f);
        EXPECT_LE(spot.x, 7.0f);
        EXPECT_GE(spot.z, -3.5f);
        EXPECT_LE(spot.z, -2.5f);
        if (request.isVipClient()) vips.push_back(n);
        TurnRequestsIntoClients();
    }
    // The config is left at its defaults, under which every fifteenth request is a VIP.
    EXPECT_EQ(vips, (std::vector<int>{15, 30}));
}

TEST_F(ClientSpawnerTest, AFullRoomIsLookedAtAgainOneIntervalLater) {
    Start();
    Point(1, 0.0f);
    GameEntity& zone = SpawnZone(1, Game::Box{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}, 1.0f);
    // Three clients against one point is exactly the limit, so the attempt at 0.2 fails and the
    // next is set to 0.2 + 1.0 = 1.2.
    for (int i = 0; i < 3; ++i) WalkingClient(1);
    Frame(0.2);
    EXPECT_TRUE(Requests().empty());
    EXPECT_FLOAT_EQ(zone.delay().value, 1.2f);
}

TEST_F(ClientSpawnerTest, RelativeSpeedIsTheSquaredShareOfTopSpeed) {
    systems->Add<Game::ClientVelocityObserverSystem>(game());
    GameEntity& client = WalkingClient(1);
    // The length is the root of 0.36 + 0.64, which is 1, so the share is 1 / 2 and its square
    // 0.25.
    WalkerOf(client).speed = glm::vec3(0.6f, 0.0f, 0.8f);  // 1 m/s of a top of 2
    Frame();
    EXPECT_FLOAT_EQ(client.relativeSpeed().value, 0.25f);
    EXPECT_EQ(client.velocity().value, glm::vec3(0.6f, 0.0f, 0.8f));
}

}  // namespace
