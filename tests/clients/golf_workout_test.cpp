// Golf: the arrival, a workout's timeline with its balls, the balls' flight and the hole, and
// what the range refuses to start with.

#include <gtest/gtest.h>

#include "clients/golf_systems.h"
#include "clients/golf_views.h"
#include "engine/animation/animator.h"
#include "engine/assets/asset_error.h"
#include "engine/bindings/trigger_area.h"
#include "golf_fixture.h"

namespace golfpool_test {
namespace {

// Hears the workout signals of a point, as its view does.
class SignalLog final : public IServicePointStartWorkoutProcessListener,
                        public IServicePointFinishWorkoutProcessListener {
public:
    // Signals are counted rather than flagged, so one delivered twice would show up as 2 and fail
    // the checks for exactly one.
    void OnServicePointStartWorkoutProcess(GameEntity&) override { ++starts; }
    void OnServicePointFinishWorkoutProcess(GameEntity&) override { ++finishes; }
    int starts = 0;
    int finishes = 0;
};

// A spawner by hand, as the workout's start makes it.
GameEntity& Spawner(GameContext& game, glm::vec3 at, int count, float now) {
    // The shot delay holds a clock time, not a duration, so passing the current time makes the
    // first ball due in the next frame. The ten-second recharge is there for a count above one: a
    // second ball would come far too late to disturb a short test.
    GameEntity& spawner = game.CreateEntity();
    spawner.isGolfBall(true);
    spawner.AddGolfBallShotDelay(now);
    spawner.AddGolfBallRechargeDelay(10.0f);
    spawner.AddGolfBallSpawnCount(count);
    spawner.AddPosition(at);
    return spawner;
}

// Drives the golf systems on hand-made points and clients. A test that needs its own config calls
// Configure before Build; then it makes a golfer, brings it to the workout with ArriveAndServe and
// advances the clock with GameFrame.
class GolfTest : public GolfPoolFixture {
protected:
    // The order matters: an arrival is handled before a start, a start before the running workout,
    // and that before the spawner. A workout can therefore start, end and shoot its first ball
    // within one frame. The notifiers and clean-ups come last, so listeners hear a signal in the
    // frame it was raised and it is gone when the frame ends.
    void Build() {
        systems = std::make_unique<ecs::Systems>();
        systems->Add<Game::ClientReachedGolfServicePointReactSystem>(game());
        systems->Add<Game::ClientStartGolfWorkoutReactSystem>(game(), config);
        systems->Add<Game::ClientGolfWorkoutProcessSystem>(game());
        systems->Add<Game::SpawnGolfBallsSystem>(game(), config);
        systems->Add<Game::GolfBallDestroySystem>(game());
        EndOfFrameSystems();
    }

    // A golf point whose spot is turned, and a client standing at its waiting spot.
    GameEntity& Golfer(float chipSeconds) {
        // The two spots are turned differently, 90 and 30 degrees, so a test can tell whether the
        // client took its facing from the waiting spot or from the tee. A swing lasts half of
        // chipSeconds: a clip of 2 seconds gives swings of one second.
        engine::SceneObject& waiting = Spot("Waiting", {3.0f, 0.0f, 4.0f}, 90.0f);
        engine::SceneObject& tee = Spot("Tee", {3.0f, 0.0f, 5.0f}, 30.0f);
        point = &Point(Game::ServicePointType::Golf, waiting, {&tee});
        point->AddServicePointStartWorkoutProcessListener(&signals);
        point->AddServicePointFinishWorkoutProcessListener(&signals);
        GameEntity& client = Client(*point, {3.0f, 0.0f, 4.0f});
        client.AddClientGolfWorkoutGolfChipAnimationLenght(chipSeconds);
        return client;
    }

    // Arrives, asks, and is served as a golfer (the got-item step sets the golf flag).
    void ArriveAndServe(GameEntity& client) {
        // The frame in the middle is needed: in it the arrival system takes the client from having
        // reached the point to waiting for its item, the state that Serve then ends. No frame runs
        // after Serve, so the workout begins in the caller's next GameFrame.
        client.isClientStateGoToServicePoint(false);
        client.isClientStateServicePointReached(true);
        GameFrame(0.05);
        client.isClientGolfWorkout(true);
        Serve(client);
    }

    int Balls() {
        // Balls and their spawners both carry the GolfBall flag. A ball in play is told apart by
        // its destroy delay, a spawner by its spawn count.
        return Count(GameMatcher::AllOf(
            {GameComponentsLookup::GolfBall, GameComponentsLookup::GolfBallDestroyDelay}));
    }
    int Spawners() {
        return Count(GameMatcher::AllOf(
            {GameComponentsLookup::GolfBall, GameComponentsLookup::GolfBallSpawnCount}));
    }

    GameEntity* point = nullptr;
    SignalLog signals;
};

TEST_F(GolfTest, ArrivingOccupiesThePointAndOnlyTurnsTheClient) {
    Build();
    GameEntity& client = Golfer(2.0f);
    const std::shared_ptr<StandInWalker> golfersWalker = walker;
    // A client of another kind is left alone.
    engine::SceneObject& lane = Spot("Lane", {9.0f, 0.0f, 0.0f});
    GameEntity& pool = Point(Game::ServicePointType::SwimmingPool, lane, {&lane});
    GameEntity& swimmer = Client(pool, {9.0f, 0.0f, 0.0f});
    swimmer.isClientStateServicePointReached(true);
    client.isClientStateServicePointReached(true);
    GameFrame(0.05);

    EXPECT_EQ(point->servicePointState().value, Game::ServicePointState::Occupied);
    EXPECT_TRUE(client.isClientStateWaitForItem());
    EXPECT_FALSE(client.isClientStateServicePointReached());
    const glm::quat facing = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // this tolerance allows about half a degree.
    EXPECT_NEAR(glm::dot(golfersWalker->facing, facing), 1.0f, 1e-5f);
    EXPECT_FALSE(client.hasPosition()) << "the client stays where its walk ended";
    EXPECT_EQ(pool.servicePointState().value, Game::ServicePointState::Claimed);
    EXPECT_TRUE(swimmer.isClientStateServicePointReached());
}

TEST_F(GolfTest, AWorkoutChipsForItsCountOfHalfClipsWhileTheBallsLeaveOneASwingApart) {
    Configure(R"("clientGolfWorkoutCount": 2, )");
    Build();
    GameEntity& client = Golfer(2.0f);  // two swings of a second each
    ArriveAndServe(client);
    // This frame starts the workout. The clock read after it is the same time the systems saw
    // during it, which is why the times below can be compared with start exactly.
    GameFrame(0.05);
    const float start = clock.timeSinceStart();

    EXPECT_EQ(animations->played, std::vector<std::string>{"Golf Chip"});
    EXPECT_TRUE(client.clientGolfWorkoutWithGolfClubIron().value);
    EXPECT_EQ(signals.starts, 1);
    EXPECT_FALSE(point->isServicePointStartWorkoutProcess()) << "a one-frame signal";
    // Two swings of half a 2-second clip: 2 x 1.0 = 2 seconds, kept as the clock time of the end.
    EXPECT_FLOAT_EQ(client.delay().value, start + 2.0f);
    EXPECT_EQ(client.position().value, glm::vec3(3.0f, 0.0f, 5.0f)) << "held on the tee at once";
    const glm::quat tee = glm::angleAxis(glm::radians(30.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(glm::dot(client.rotation().value, tee), 1.0f, 1e-5f);
    // The spawner stands a metre towards -Z of the tee, though the tee is turned.
    GameEntity* spawner = First(GameMatcher::GolfBallSpawnCount());
    ASSERT_NE(spawner, nullptr);
    // Here the waiting spot is at the same place, so this check alone can't tell the two apart.
    // The second golfer in the two-golfer test can: it waits at z = 4, its tee is at z = 8 and its
    // spawner belongs at z = 7.
    EXPECT_EQ(spawner->position().value, glm::vec3(3.0f, 0.0f, 4.0f));
    // The lead before the first shot is not a fixed 0.4 seconds: with a zero-length clip the first
    // ball leaves in the starting frame.
    EXPECT_FLOAT_EQ(spawner->golfBallShotDelay().value, start + 0.4f);

    std::vector<float> shots;
    float ended = -1.0f;
    // Sixty frames of 0.05 seconds make 3 seconds, enough for the 2-second workout while still
    // ending the loop if the client never leaves.
    for (int frame = 0; frame < 60 && ended < 0.0f; ++frame) {
        const int before = Balls();
        GameFrame(0.05);
        if (Balls() > before) shots.push_back(clock.timeSinceStart() - start);
        // Someone moving the client is put back every frame.
        if (client.isClientWorkoutProcess()) client.ReplacePosition(glm::vec3(0.0f));
        if (client.isClientStateLeaving()) ended = clock.timeSinceStart() - start;
    }
    ASSERT_EQ(shots.size(), 2u);
    // A shot is seen in the first frame at or after its due time, so it may be late by one
    // 0.05-second frame; the extra thousandth absorbs rounding.
    EXPECT_NEAR(shots[0], 0.4f, 0.051f);
    EXPECT_NEAR(shots[1], 1.4f, 0.051f);
    EXPECT_NEAR(ended, 2.0f, 0.051f);
    EXPECT_GE(ended, 2.0f - 1e-4f);
    EXPECT_EQ(Spawners(), 0) << "gone after its last shot";
    EXPECT_FALSE(client.clientGolfWorkoutWithGolfClubIron().value);
    EXPECT_FALSE(client.isClientStateWorkout());
    EXPECT_FALSE(client.isClientWorkoutProcess());
    // The loop moved the client to the origin after the last running frame, so the frame that
    // ended the workout must also have put it back on the tee.
    EXPECT_EQ(client.position().value, glm::vec3(3.0f, 0.0f, 5.0f));
    EXPECT_EQ(signals.finishes, 1);

    // Each ball lives five seconds from its shot when no hole takes it.
    std::vector<ecs::Entity*> balls;
    game().GetGroup(GameMatcher::GolfBallDestroyDelay()).GetEntities(balls);
    ASSERT_EQ(balls.size(), 2u);
    // The destroy delay is a clock time too: the shot's time plus five seconds. The loop below
    // stops a frame short of it, so both balls are still there, and the single frame after that
    // removes only the first.
    const float firstEnd = static_cast<GameEntity*>(balls[0])->golfBallDestroyDelay().value;
    EXPECT_NEAR(firstEnd, start + shots[0] + 5.0f, 1e-4f);
    while (clock.timeSinceStart() + 0.05f < firstEnd) GameFrame(0.05);
    EXPECT_EQ(Balls(), 2);
    GameFrame(0.05);
    EXPECT_EQ(Balls(), 1);
    EXPECT_NE(scene.Find("GolfBall"), nullptr) << "the second ball's object stays";
    while (clock.timeSinceStart() < start + shots[1] + 5.0f) GameFrame(0.05);
    EXPECT_EQ(Balls(), 0);
    EXPECT_EQ(scene.Find("GolfBall"), nullptr) << "a ball's object goes with it";
}

TEST_F(GolfTest, AZeroLengthClipEndsAtOnceAndTheBallsComeOneAFrame) {
    Configure(R"("clientGolfWorkoutCount": 3, )");
    Build();
    GameEntity& client = Golfer(0.0f);
    ArriveAndServe(client);
    // All three balls are due at once, yet a spawner lets go of one per frame. It also outlives
    // the workout: the client is already leaving while two balls are still to come.
    GameFrame(0.05);
    EXPECT_TRUE(client.isClientStateLeaving()) << "ended in the frame it started";
    EXPECT_EQ(signals.starts, 1);
    EXPECT_EQ(signals.finishes, 1);
    EXPECT_EQ(Balls(), 1);
    GameFrame(0.05);
    EXPECT_EQ(Balls(), 2);
    GameFrame(0.05);
    EXPECT_EQ(Balls(), 3);
    EXPECT_EQ(Spawners(), 0);
}

TEST_F(GolfTest, TwoGolfersHaveTheirOwnSpawners) {
    Build();
    GameEntity& first = Golfer(2.0f);
    engine::SceneObject& waiting = Spot("Waiting", {-3.0f, 0.0f, 4.0f});
    engine::SceneObject& tee = Spot("Tee", {-3.0f, 0.0f, 8.0f});
    GameEntity& other = Point(Game::ServicePointType::Golf, waiting, {&tee});
    GameEntity& second = Client(other, {-3.0f, 0.0f, 4.0f});
    second.AddClientGolfWorkoutGolfChipAnimationLenght(4.0f);
    ArriveAndServe(first);
    GameFrame(0.5);  // the first golfer is half a swing in
    second.isClientStateGoToServicePoint(false);
    second.isClientStateServicePointReached(true);
    GameFrame(0.05);
    second.isClientGolfWorkout(true);
    Serve(second);
    GameFrame(0.05);

    std::vector<ecs::Entity*> spawners;
    game().GetGroup(GameMatcher::GolfBallSpawnCount()).GetEntities(spawners);
    ASSERT_EQ(spawners.size(), 2u);
    std::vector<glm::vec3> places;
    for (ecs::Entity* spawner : spawners)
        places.push_back(static_cast<GameEntity*>(spawner)->position().value);
    EXPECT_EQ(places[0], glm::vec3(3.0f, 0.0f, 4.0f));
    EXPECT_EQ(places[1], glm::vec3(-3.0f, 0.0f, 7.0f));
    // The recharge is one swing, half the golfer's own clip: 4 / 2 = 2 seconds for the second
    // golfer and 2 / 2 = 1 for the first.
    EXPECT_FLOAT_EQ(static_cast<GameEntity*>(spawners[1])->golfBallRechargeDelay().value, 2.0f);
    EXPECT_FLOAT_EQ(static_cast<GameEntity*>(spawners[0])->golfBallRechargeDelay().value, 1.0f);
}

TEST_F(GolfTest, BallsFlyTowardsPlusXAndFirstLandBetweenSixtyCentimetresAndTwoMetres) {
    Build();
    constexpr int kBalls = 24;
    for (int i = 0; i < kBalls; ++i)
        Spawner(game(), {0.0f, 0.0f, float(i) * 0.5f}, 1, clock.timeSinceStart());
    // Each ball has a spawner of its own, so one frame releases all 24. They start half a metre
    // apart along Z, and the Z check below shows that ball i comes from spawner i and never drifts
    // sideways.
    GameFrame();
    std::vector<engine::SceneObject*> balls;
    for (engine::SceneObject* object : scene.HierarchyOrder(true))
        if (object->GetBehaviour<Game::GolfBallView>()) balls.push_back(object);
    ASSERT_EQ(int(balls.size()), kBalls);

    std::vector<float> landed(kBalls, -1.0f);
    for (int frame = 0; frame < 120; ++frame) {
        GameFrame();
        for (int i = 0; i < kBalls; ++i) {
            const auto* body = balls[size_t(i)]->GetBehaviour<engine::Rigidbody>();
            // Only the first bounce is recorded; -1 marks a ball still in the air. The spawners
            // stand at x = 0, so x is the distance flown.
            if (landed[size_t(i)] < 0.0f && body->bounces() > 0)
                landed[size_t(i)] = balls[size_t(i)]->transform().position().x;
        }
    }
    float nearest = 10.0f, farthest = 0.0f;
    for (int i = 0; i < kBalls; ++i) {
        SCOPED_TRACE(i);
        ASSERT_GT(landed[size_t(i)], 0.0f) << "never landed";
        nearest = std::min(nearest, landed[size_t(i)]);
        farthest = std::max(farthest, landed[size_t(i)]);
        EXPECT_NEAR(balls[size_t(i)]->transform().position().z, float(i) * 0.5f, 1e-4f);
    }
    // A landing is seen in the frame after it, a sixtieth of a second and up to 2 m/s later.
    EXPECT_GE(nearest, 0.6f);
    EXPECT_LE(farthest, 2.05f);
    EXPECT_GT(farthest - nearest, 0.5f) << "the pushes differ";
}

TEST_F(GolfTest, ABallThatEntersTheHoleGoesAtOnceAndOtherAreasLetItPass) {
    Build();
    // Both areas have the same tag and radius and differ only in the GolfHole behaviour, so the
    // bunker shows that entering an area is not enough to remove a ball.
    auto area = [&](const char* name, glm::vec3 at, bool hole) -> engine::SceneObject& {
        engine::SceneObject& object = scene.Create(name);
        object.transform().position(at);
        engine::TriggerArea& trigger = object.AddBehaviour<engine::TriggerArea>();
        trigger.tag("GolfBall");
        trigger.circle(0.3f);
        if (hole) object.AddBehaviour<Game::GolfHole>();
        return object;
    };
    area("Hole", {1.0f, 0.0f, 0.0f}, true);
    area("Bunker", {1.0f, 0.0f, 3.0f}, false);
    Spawner(game(), {0.0f, 0.0f, 0.0f}, 1, clock.timeSinceStart());
    Spawner(game(), {0.0f, 0.0f, 3.0f}, 1, clock.timeSinceStart());
    GameFrame();
    ASSERT_EQ(Balls(), 2);

    // Every ball crosses x = 0.7 to 1.3 on its first hop or rolling after it.
    int frames = 0;
    // The limit of 180 frames is 3 seconds, below a ball's five-second life, so a ball that goes
    // missing here was taken by the hole and did not expire.
    while (Balls() == 2 && frames < 180) {
        GameFrame();
        ++frames;
    }
    ASSERT_EQ(Balls(), 1) << "the hole took none";
    engine::SceneObject* left = nullptr;
    for (engine::SceneObject* object : scene.HierarchyOrder(true))
        if (object->GetBehaviour<Game::GolfBallView>()) left = object;
    ASSERT_NE(left, nullptr);
    EXPECT_NEAR(left->transform().position().z, 3.0f, 1e-4f) << "the ball in the bunker stays";

    while (clock.timeSinceStart() < 5.2f) GameFrame();
    EXPECT_EQ(Balls(), 0);
}

TEST_F(GolfTest, TheRangeRefusesWhatWouldNeverPlayRight) {
    // A golf point with no spot to play on, named by its place in the scene.
    engine::SceneObject& range = scene.Create("Range");
    // Making the tee a child of the range gives it the path Range/Tee3, which the error has to
    // name.
    engine::SceneObject& tee = scene.Create("Tee3", &range);
    try {
        tee.AddBehaviour<Game::GolfPointView>();
        ADD_FAILURE() << "a golf point without a process point was accepted";
    } catch (const engine::AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("Range/Tee3"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("processPoints"), std::string::npos);
    }
    // No count of swings, and no ball to shoot.
    EXPECT_THROW(Configure(R"("clientGolfWorkoutCount": 0, )"), engine::AssetError);
    // No ball to shoot: the spawner goes at its first shot, and says why.
    Game::SpawnGolfBallsSystem spawning(game(), GameConfig());
    Spawner(game(), glm::vec3(0.0f), 2, clock.timeSinceStart());
    EXPECT_THROW(spawning.Execute(), std::logic_error);
    // The spawner is removed although it had two balls to shoot, so the error comes once and the
    // next Execute finds nothing to do.
    EXPECT_EQ(Spawners(), 0);
    EXPECT_NO_THROW(spawning.Execute());
}

// The range's own golf point, built from its template and bound as the world binds it.
TEST_F(GolfTest, TheBucketOfTheRangesPointShowsForAWorkoutAndStaysHiddenForOneThatEndsAtOnce) {
    // The fixture's constructor has already copied two of these files, and without
    // overwrite_existing the copy would throw on them.
    for (const char* part : {"templates", "models", "animations"})
        std::filesystem::copy(std::filesystem::path(SPOTTER_ASSETS_DIR) / part,
                              folder.root() / part,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    Configure(R"("clientGolfWorkoutCount": 1, )");
    Build();
    engine::SceneObject& range =
        scene.Instantiate(*sceneAssets.LoadTemplate("templates/world/golf_point.json"));
    auto& view = *range.GetBehaviour<Game::GolfPointView>();
    GameEntity& golf = game().CreateEntity();
    view.Init(golf);
    golf.isServicePoint(true);
    golf.AddServicePointState(Game::ServicePointState::Claimed);
    golf.AddServicePointType(view.Type());
    golf.AddServicePointClientWaitingPoint(view.clientWaitingPoint);
    golf.AddServicePointClientProcessPoints(view.processPoints);
    // The view itself listens in place of the signal log, so the bucket is driven through the real
    // notifiers.
    golf.AddServicePointStartWorkoutProcessListener(&view);
    golf.AddServicePointFinishWorkoutProcessListener(&view);
    ASSERT_TRUE(golf.isGolfPoint());
    const auto* bucket = range.GetBehaviour<Game::GolfPointView>()->golfBucket.get();
    ASSERT_NE(bucket, nullptr);
    const auto& animator = *bucket->object().GetBehaviour<engine::Animator>();
    GameFrame();
    EXPECT_EQ(animator.currentState(), "Hide") << "hidden until someone plays";

    // With one swing, a 1-second clip plays for half a second. The zero-length clip raises start
    // and finish in the same frame, and the finish must win or the bucket would stay shown.
    for (const float chip : {1.0f, 0.0f}) {
        SCOPED_TRACE(chip);
        GameEntity& client = Client(golf, {0.0f, 0.0f, 0.0f});
        client.AddClientGolfWorkoutGolfChipAnimationLenght(chip);
        ArriveAndServe(client);
        GameFrame();
        if (chip > 0.0f) {
            EXPECT_EQ(animator.currentState(), "Show");
            while (!client.isClientStateLeaving()) GameFrame();
        }
        EXPECT_TRUE(client.isClientStateLeaving());
        GameFrame();
        EXPECT_EQ(animator.currentState(), "Hide");
        // The point is used again in the next round, so the finished client is removed first.
        client.Destroy();
    }
}

TEST_F(GolfTest, TheBucketShowsWithItsBallsAndHidesLettingThemLand) {
    engine::SceneObject& bucket = scene.Create("Bucket");
    auto& animator = bucket.AddBehaviour<StandInAnimator>();
    auto& effect = bucket.AddBehaviour<StandInEffect>();
    auto& view = bucket.AddBehaviour<Game::GolfBucket>();
    view.animator = engine::Ref<Game::IAnimator>(bucket);
    view.ballsEffect = engine::Ref<Game::IParticleEffect>(bucket);
    view.SetActive(true);
    view.SetActive(false);
    EXPECT_EQ(animator.states,
              (std::vector<int32_t>{Game::AnimatorHash("Show"), Game::AnimatorHash("Hide")}));
    EXPECT_EQ(effect.log, (std::vector<std::string>{"play", "stop"}));
}

}  // namespace
}  // namespace golfpool_test
