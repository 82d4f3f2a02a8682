// Steering by the joystick's direction, stopping when the finger lifts, standing still, and
// the idle dance of a player that stands a minute with empty hands.

#include <cmath>

#include <glm/geometric.hpp>

#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "generated/input_cleanup_systems.h"
#include "player/character/scene_bindings.h"
#include "player/player_systems.h"
#include "player_scene.h"

namespace {

class PlayerMovementTest : public playertest::PlayerSceneFixture {
protected:
    PlayerMovementTest() {
        // Full speed at a full deflection, half again for a snapped diagonal.
        folder.Write("config.json",
                     R"({"type": "GameConfig", "playerAcceleration": [[0, 0], [1, 1], [2, 1.5]]})");
        sceneAssets.ReadObject("config.json", config);
        LoadScene(playertest::PlayerObject());
        systems->Add<Game::PlayerSystems>(game(), contexts().input(), config);
        systems->Add<GameEventSystems>(contexts());
        systems->Add<GameCleanupSystems>(contexts());
        systems->Add<InputCleanupSystems>(contexts());
        game().isStaticGamePad(true);
        systems->Initialize();
        player = &First(GameMatcher::Player());
    }
    // A frame in which the joystick gives this direction (the joystick's group runs after
    // the player's, so the player steers by it in the frame after).
    void Steer(glm::vec2 direction) {
        game().gamePadEntity()->ReplaceGamePadDirection(direction);
        Frame();
    }
    void Release() {
        InputEntity& touch = contexts().input().CreateEntity();
        touch.ReplaceTouchPhase(engine::TouchPhase::Ended);
        Frame();
    }
    // The heading of the player's object, degrees from +Z towards +X.
    float Yaw() {
        const glm::vec3 forward = scene.Find("Player")->transform().forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
    glm::vec3 velocity() { return player->velocity().value; }
    int dances() { return int(Find<playertest::RecordingAnimator>("Player/Body").played.size()); }

    GameConfig config;
    GameEntity* player = nullptr;
};

TEST_F(PlayerMovementTest, ThePlayerTurnsTurnSpeedDegreesARunAndWalksAlongTheFacingBefore) {
    std::vector<float> yaws;
    std::vector<glm::vec3> velocities;
    for (int run = 0; run < 5; ++run) {
        Steer({1.0f, 0.0f});
        yaws.push_back(Yaw());
        velocities.push_back(velocity());
    }
    const float expected[] = {25.0f, 50.0f, 75.0f, 90.0f, 90.0f};
    for (int run = 0; run < 5; ++run) {
        EXPECT_NEAR(yaws[size_t(run)], expected[run], 1e-3f) << "run " << run;
        // Full speed along the facing that the run before left.
        const float before = glm::radians(run == 0 ? 0.0f : expected[run - 1]);
        EXPECT_NEAR(velocities[size_t(run)].x, 5.0f * std::sin(before), 1e-4f) << "run " << run;
        EXPECT_NEAR(velocities[size_t(run)].z, 5.0f * std::cos(before), 1e-4f) << "run " << run;
    }
    EXPECT_NEAR(player->relativeSpeed().value, 1.0f, 1e-5f);

    // Straight down the stick faces -Z, the long way round by TurnSpeed a run.
    Steer({0.0f, -1.0f});
    EXPECT_NEAR(Yaw(), 115.0f, 1e-3f);
}

TEST_F(PlayerMovementTest, ASnappedDiagonalReadsTheCurveAtTwo) {
    Steer({1.0f, 1.0f});
    EXPECT_NEAR(glm::length(velocity()), 5.0f * 1.5f, 1e-4f);
    EXPECT_NEAR(player->relativeSpeed().value, 1.5f * 1.5f, 1e-4f);
}

TEST_F(PlayerMovementTest, LiftingTheFingerStopsThePlayerInThatFrame) {
    Steer({0.0f, 1.0f});
    Steer({0.0f, 1.0f});
    ASSERT_GT(glm::length(velocity()), 0.0f);
    game().gamePadEntity()->ReplaceGamePadDirection({0.0f, 1.0f});
    Release();  // the steering ran first this frame, with the last direction
    EXPECT_EQ(velocity(), glm::vec3(0.0f));
    EXPECT_EQ(player->relativeSpeed().value, 0.0f);
}

TEST_F(PlayerMovementTest, StandingStillIsRecordedOnceAndMovingClearsIt) {
    Steer({0.0f, 0.0f});  // the joystick's first direction gives the first velocity: none
    EXPECT_TRUE(player->isStopped());
    const float firstStop = player->stop().time;
    EXPECT_EQ(firstStop, clock.timeSinceStart());  // made at 0, which counts as moving
    Frame();
    EXPECT_EQ(player->stop().time, firstStop);
    Steer({0.0f, 1.0f});
    Frame();
    EXPECT_FALSE(player->isStopped());
    EXPECT_EQ(player->stop().time, 0.0f);
    Release();
    const float stoppedAt = clock.timeSinceStart();
    Frame();
    EXPECT_TRUE(player->isStopped());
    EXPECT_EQ(player->stop().time, stoppedAt);
    Frame();
    EXPECT_EQ(player->stop().time, stoppedAt);
}

TEST_F(PlayerMovementTest, AMinuteStandingWithEmptyHandsStartsOneDanceAndMovingEndsIt) {
    clock.Advance(1.0);
    Release();
    Frame();
    const float stoppedAt = player->stop().time;
    while (clock.timeSinceStart() < stoppedAt + 59.9f) Frame();
    EXPECT_EQ(dances(), 0);
    while (clock.timeSinceStart() < stoppedAt + 60.1f) Frame();
    EXPECT_EQ(dances(), 1);
    EXPECT_TRUE(player->isPlayIdleness());
    while (clock.timeSinceStart() < stoppedAt + 200.0f) Frame();
    EXPECT_EQ(dances(), 1);  // the flag stays up: no second dance event

    Steer({0.0f, 1.0f});
    Frame();
    EXPECT_TRUE(player->isStopIdleness());
    EXPECT_FALSE(player->isPlayIdleness());
}

TEST_F(PlayerMovementTest, ThePlayerDoesNotDanceWhileCarrying) {
    player->ReplaceItemsStackCount(1);
    while (clock.timeSinceStart() < 120.0f) Frame();
    EXPECT_FALSE(player->isPlayIdleness());
    Steer({0.0f, 1.0f});
    Frame();
    EXPECT_FALSE(player->isStopIdleness());
}

}  // namespace
