// A client's step onto a machine: it leaves from where it stood, hops, turns, and stands on the
// spot the workout holds it at, however that spot moved meanwhile, within the step's time.

#include "clients/step_onto.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

glm::quat Yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

TEST(StepOntoTest, FromWhereItStoodOverAHopOntoTheSpotFacingItsWay) {
    Game::StepOnto step;
    EXPECT_FALSE(step.stepping()) << "nothing to step onto yet";
    const glm::vec3 stood{0.0f, 0.0f, -1.4f};
    const glm::vec3 belt{0.0f, 0.3f, 0.0f};
    step.Start(stood, Yaw(0.0f));
    step.Target(belt);
    step.Facing(Yaw(180.0f));
    EXPECT_TRUE(step.stepping());
    EXPECT_EQ(step.position(), stood) << "no jump in the first frame";

    float highest = 0.0f;
    float lastDistance = glm::distance(stood, belt);
    int frames = 0;
    while (step.stepping()) {
        ASSERT_LT(++frames, 100) << "the step never ended";
        step.Advance(1.0f / 60.0f);
        const glm::vec3 at = step.position();
        const float straight = glm::mix(stood.y, belt.y, (stood.z - at.z) / (stood.z - belt.z));
        highest = std::max(highest, at.y - straight);
        // Always on its way: never back, never past the spot.
        const float distance = glm::distance(glm::vec2(at.x, at.z), glm::vec2(belt.x, belt.z));
        EXPECT_LE(distance, lastDistance + 1e-5f);
        lastDistance = distance;
    }
    EXPECT_NEAR(frames, Game::StepOnto::kSeconds * 60.0f, 1.0f);
    EXPECT_NEAR(highest, Game::StepOnto::kHop, 0.03f) << "a hop, not a slide";
    EXPECT_LT(glm::distance(step.position(), belt), 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(step.rotation(), Yaw(180.0f))), 1.0f, 1e-5f);

    // Once on, it stays on, and follows the spot the workout gives it.
    step.Advance(1.0f);
    step.Target(belt + glm::vec3(0.5f, 0.0f, 0.0f));
    EXPECT_FALSE(step.stepping());
    EXPECT_LT(glm::distance(step.position(), belt + glm::vec3(0.5f, 0.0f, 0.0f)), 1e-5f);
}

TEST(StepOntoTest, ASpotThatMovesDuringTheStepIsWhereItLands) {
    Game::StepOnto step;
    step.Start(glm::vec3(0.0f), Yaw(0.0f));
    step.Target(glm::vec3(1.0f, 0.0f, 0.0f));
    step.Advance(Game::StepOnto::kSeconds / 2.0f);
    step.Target(glm::vec3(0.0f, 0.0f, 2.0f));
    step.Facing(Yaw(90.0f));
    step.Advance(Game::StepOnto::kSeconds);
    EXPECT_LT(glm::distance(step.position(), glm::vec3(0.0f, 0.0f, 2.0f)), 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(step.rotation(), Yaw(90.0f))), 1.0f, 1e-5f);
}

}  // namespace
