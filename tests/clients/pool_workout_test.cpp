// The swimming pool: the jump, treading water, the laps with their count and facing, the way
// out, and the lanes the pool refuses.

#include <cmath>

#include <gtest/gtest.h>

#include "clients/pool_systems.h"
#include "clients/pool_view.h"
#include "engine/assets/asset_error.h"
#include "golf_fixture.h"

namespace golfpool_test {
namespace {

// Hears the lane's splash, as its view does.
class SplashLog final : public IParticleSystemPlayListener {
public:
    void OnParticleSystemPlay(GameEntity&, bool value) override { heard.push_back(value); }
    std::vector<bool> heard;
};

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

class PoolTest : public GolfPoolFixture {
protected:
    PoolTest() {
        systems->Add<Game::ClientReachedSwimmingPoolServicePointReactSystem>(game());
        systems->Add<Game::ClientJumpToPoolProcessSystem>(game());
        systems->Add<Game::ClientStartSwimmingWorkoutReactSystem>(game());
        systems->Add<Game::ClientSwimmingPoolWorkoutProcessSystem>(game());
        systems->Add<Game::ClientFinishSwimmingWorkoutReactSystem>(game());
        systems->Add<Game::ClientGetOutFromPoolProcessSystem>(game());
        EndOfFrameSystems();
    }

    // A lane along +X: the edge at x = 0 on the floor, the treading spot 1.5 m in and a metre
    // down, the lap ends at x = 8 and x = 2 facing back along the lane.
    GameEntity& Swimmer(int count, float jumpSeconds = 1.0f, float speed = 2.0f) {
        engine::SceneObject& edge = Spot("Edge", {0.0f, 0.0f, 0.0f}, 90.0f);
        engine::SceneObject& treading = Spot("Treading", {1.5f, -1.0f, 0.0f}, 180.0f);
        engine::SceneObject& far = Spot("Far", {8.0f, -0.7f, 0.0f}, -90.0f);
        engine::SceneObject& near = Spot("Near", {2.0f, -0.7f, 0.0f}, 90.0f);
        lane = &Point(Game::ServicePointType::SwimmingPool, edge, {&treading, &far, &near});
        lane->AddParticleSystemPlayListener(&splashes);
        GameEntity& client = Client(*lane, {0.0f, 0.0f, 0.0f});
        client.AddClientSwimmingPoolWorkoutJumpAnimationLenght(jumpSeconds);
        client.AddClientSwimmingSpeed(speed);
        swimmerWalker = walker;
        swimmerAnimations = animations;
        // What the got-item step gives a pool client, ahead of time: nothing reads it earlier.
        pendingCount = count;
        return client;
    }

    void Arrive(GameEntity& client) {
        client.isClientStateGoToServicePoint(false);
        client.isClientStateServicePointReached(true);
    }

    void Serve(GameEntity& client) {
        client.AddClientSwimmingPoolWorkoutCount(pendingCount);
        GolfPoolFixture::Serve(client);
    }

    // The client view applies Position to the body after the systems, as in the game.
    void SwimFrame(GameEntity& client, double seconds = 0.05) {
        GameFrame(seconds);
        if (client.hasPosition())
            client.transform().value.get()->transform().position(client.position().value);
    }

    glm::vec3 BodyAt(GameEntity& client) {
        return client.transform().value.get()->transform().position();
    }

    GameEntity* lane = nullptr;
    SplashLog splashes;
    std::shared_ptr<StandInWalker> swimmerWalker;
    std::shared_ptr<StandInAnimations> swimmerAnimations;
    int pendingCount = 2;
};

TEST_F(PoolTest, TheJumpSplashesCarriesOnForItsClipAndEndsTreadingWaterOnTheFirstSpot) {
    GameEntity& client = Swimmer(2, 1.0f);
    Arrive(client);
    GameFrame(0.05);
    const float arrived = clock.timeSinceStart();
    EXPECT_EQ(splashes.heard, std::vector<bool>{true});
    EXPECT_EQ(swimmerAnimations->played, std::vector<std::string>{"Jump Away"});
    EXPECT_FALSE(swimmerWalker->moving) << "the agent no longer moves the client";
    EXPECT_TRUE(client.isClientJumpToPoolProcess());
    EXPECT_TRUE(client.isClientStateServicePointReached());
    EXPECT_EQ(lane->servicePointState().value, Game::ServicePointState::Claimed);
    EXPECT_FLOAT_EQ(client.delay().value, arrived + 1.0f - 0.367f);
    EXPECT_EQ(client.clientSwimmingPoints().value.size(), 3u);
    // The clip carries the body: code only keeps it facing the pool.
    EXPECT_EQ(BodyAt(client), glm::vec3(0.0f));
    EXPECT_NEAR(glm::dot(client.transform().value.get()->transform().rotation(), Yaw(90.0f)), 1.0f,
                1e-5f);

    while (client.isClientJumpToPoolProcess()) {
        ASSERT_LT(clock.timeSinceStart(), arrived + 1.0f) << "the jump never ended";
        GameFrame(0.05);
    }
    EXPECT_GE(clock.timeSinceStart(), arrived + 0.633f - 1e-4f);
    EXPECT_EQ(BodyAt(client), glm::vec3(1.5f, -1.0f, 0.0f));
    EXPECT_EQ(swimmerAnimations->played.back(), "Treading Water");
    EXPECT_EQ(lane->servicePointState().value, Game::ServicePointState::Occupied);
    EXPECT_TRUE(client.isClientStateWaitForItem());
    EXPECT_FALSE(client.isClientStateServicePointReached());

    // Waiting for its item, nothing moves it.
    for (int frame = 0; frame < 20; ++frame) SwimFrame(client);
    EXPECT_EQ(BodyAt(client), glm::vec3(1.5f, -1.0f, 0.0f));
    EXPECT_EQ(splashes.heard.size(), 1u);
}

TEST_F(PoolTest, ACountOfNSwimsOutToTheFarEndThenNMinusOneMoreLapsAndBackToTheEdge) {
    struct Case {
        int count;
        std::vector<int> targets;  // the lap points swum to, in order
    };
    const Case cases[] = {{1, {1}}, {2, {1, 2, 1}}, {3, {1, 2, 1, 2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        GameEntity& client = Swimmer(c.count, 0.2f);  // shorter than 0.367: in at once
        Arrive(client);
        GameFrame(0.05);
        ASSERT_TRUE(client.isClientStateWaitForItem()) << "the jump ended in its first frame";
        Serve(client);
        std::vector<int> swum;
        bool leftTheWater = false;
        float depth = 0.0f;
        for (int frame = 0; frame < 2000 && !client.isClientStateLeaving(); ++frame) {
            const int before = client.hasClientCurrentPointSwimming()
                                   ? client.clientCurrentPointSwimming().value
                                   : 0;
            const bool swimming = client.isClientWorkoutProcess();
            SwimFrame(client);
            if (swimming && (client.clientCurrentPointSwimming().value != before ||
                             !client.isClientWorkoutProcess()))
                swum.push_back(before);
            if (client.isClientGetOutOffPool()) {
                // Back to the edge at the depth it swam at, head first, never lying in the air.
                if (!leftTheWater) depth = BodyAt(client).y;
                leftTheWater = true;
                EXPECT_LT(depth, -0.69f);
                EXPECT_EQ(BodyAt(client).y, depth);
                EXPECT_NEAR(std::abs(glm::dot(client.rotation().value, Yaw(-90.0f))), 1.0f, 1e-4f)
                    << "facing the edge";
            }
        }
        EXPECT_EQ(swum, c.targets);
        EXPECT_TRUE(leftTheWater);
        ASSERT_TRUE(client.isClientStateLeaving());
        EXPECT_EQ(client.clientSwimmingPoolWorkoutCount().value, 0);
        EXPECT_FALSE(client.clientSwimmingPoolWorkout().value) << "the ripples stopped";
        EXPECT_FALSE(client.isClientStateWorkout());
        EXPECT_FALSE(client.isClientGetOutOffPool());
        EXPECT_FALSE(client.hasClientServicePointPosition());
        EXPECT_TRUE(swimmerWalker->moving) << "the agent walks it out";
        // Out within a metre of the edge, and standing on it, not sunk to the water's depth.
        EXPECT_LE(glm::distance(BodyAt(client), glm::vec3(0.0f)), 1.0f + 1e-4f);
        EXPECT_EQ(BodyAt(client).y, 0.0f);
        EXPECT_EQ(client.position().value, BodyAt(client));
        client.Destroy();
    }
}

TEST_F(PoolTest, SwimmersFaceTheInverseOfTheLapPointAndReachItWithinAMetre) {
    GameEntity& client = Swimmer(2, 0.2f, 1.0f);
    Arrive(client);
    GameFrame(0.05);
    Serve(client);
    SwimFrame(client);
    EXPECT_EQ(swimmerAnimations->played.back(), "Swimming");
    EXPECT_TRUE(client.clientSwimmingPoolWorkout().value) << "ripples";
    // Towards the far end (authored at -90 degrees): facing +90, a step of speed times frame.
    EXPECT_NEAR(glm::dot(client.rotation().value, Yaw(90.0f)), 1.0f, 1e-5f);
    const glm::vec3 from{1.5f, -1.0f, 0.0f};
    EXPECT_NEAR(glm::distance(BodyAt(client), from), 0.05f, 1e-4f);
    while (client.clientCurrentPointSwimming().value == 1) SwimFrame(client);
    EXPECT_NEAR(glm::distance(BodyAt(client), glm::vec3(8.0f, -0.7f, 0.0f)), 1.0f, 0.051f)
        << "turned up to a metre short";
    SwimFrame(client);
    EXPECT_NEAR(glm::dot(client.rotation().value, Yaw(-90.0f)), 1.0f, 1e-5f);
}

TEST_F(PoolTest, AnotherKindsEndOfWorkoutIsNotTheEndOfTheLaps) {
    engine::SceneObject& tee = Spot("Tee", {0.0f, 0.0f, 9.0f});
    GameEntity& golf = Point(Game::ServicePointType::Golf, tee, {&tee});
    GameEntity& golfer = Client(golf, {0.0f, 0.0f, 9.0f});
    golfer.isClientWorkoutProcess(true);
    GameFrame(0.05);
    golfer.isClientWorkoutProcess(false);
    GameFrame(0.05);
    EXPECT_FALSE(golfer.isClientGetOutOffPool());
    EXPECT_FALSE(golfer.hasClientServicePointPosition());
    EXPECT_FALSE(golfer.hasPosition());
}

TEST_F(PoolTest, ALaneNeedsATreadingSpotAndBothEndsOfALap) {
    engine::SceneObject& pool = scene.Create("Pool");
    engine::SceneObject& authored = scene.Create("Lane2", &pool);
    try {
        authored.AddBehaviour<Game::SwimmingPoolPointView>();
        ADD_FAILURE() << "a lane without its three process points was accepted";
    } catch (const engine::AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Pool/Lane2"), std::string::npos) << message;
        EXPECT_NE(message.find("processPoints"), std::string::npos) << message;
    }
    EXPECT_THROW(Configure(R"("clientSwimmingPoolWorkoutCount": 0, )"), engine::AssetError);
}

}  // namespace
}  // namespace golfpool_test
