// A burst of pieces: thrown into its cone, falling, shrinking away and gone after their lives,
// the same every run.

#include "engine/particles/particle_burst.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"

namespace engine {
namespace {

class ParticleBurstTest : public ::testing::Test {
protected:
    ParticleBurst& AddBurst(glm::vec3 at) {
        SceneObject& object = scene.Create("Confetti");
        object.transform().position(at);
        return object.AddBehaviour<ParticleBurst>();
    }

    std::vector<WorldParticle> Drawn(const ParticleBurst& burst) {
        WorldDrawList list;
        burst.AddToWorld(list);
        return list.particles;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Update(1.0f / 60.0f);
            scene.EndFrame();
        }
    }

    Scene scene;
};

TEST_F(ParticleBurstTest, PiecesFlyUpInTheConeFallAndShrinkAwayThenDie) {
    ParticleBurst& burst = AddBurst({1.0f, 0.0f, 2.0f});
    burst.count(50);
    Frames(1);
    EXPECT_FALSE(burst.playing());
    burst.Play();
    EXPECT_EQ(burst.alive(), 50u);
    std::vector<WorldParticle> start = Drawn(burst);
    ASSERT_EQ(start.size(), 50u);
    for (const WorldParticle& piece : start) EXPECT_EQ(piece.position, glm::vec3(1.0f, 0.0f, 2.0f));

    // A frame on, every piece has risen inside the 35 degree cone (gravity bends it a little),
    // spread over the cone rather than bunched along its axis.
    Frames(1);
    int wide = 0;
    for (const WorldParticle& piece : Drawn(burst)) {
        const glm::vec3 moved = piece.position - glm::vec3(1.0f, 0.0f, 2.0f);
        EXPECT_GT(moved.y, 0.0f);
        const float slope = std::hypot(moved.x, moved.z) / moved.y;
        EXPECT_LT(slope, std::tan(glm::radians(38.0f)));
        if (slope > std::tan(glm::radians(20.0f))) ++wide;
    }
    EXPECT_GT(wide, 15);
    Frames(59);  // a second: gravity has turned them all back down
    float highest = -100.0f;
    for (const WorldParticle& piece : Drawn(burst)) highest = std::max(highest, piece.position.y);
    Frames(6);
    for (const WorldParticle& piece : Drawn(burst)) EXPECT_LT(piece.position.y, highest + 0.01f);

    // Lives run 1.2 to 1.8 s, and pieces shrink over their last 0.4 s.
    Frames(30);  // 1.6 s in
    ASSERT_TRUE(burst.playing());
    EXPECT_LT(burst.alive(), 50u);
    for (const WorldParticle& piece : Drawn(burst)) EXPECT_LT(piece.size.x, 0.12f);
    Frames(13);
    EXPECT_FALSE(burst.playing());
    EXPECT_TRUE(Drawn(burst).empty());
}

TEST_F(ParticleBurstTest, TheSameSeedThrowsTheSamePieces) {
    ParticleBurst& first = AddBurst({0.0f, 0.0f, 0.0f});
    ParticleBurst& second = AddBurst({0.0f, 0.0f, 0.0f});
    // Seeded from their objects' hash codes, two bursts differ...
    first.Play();
    second.Play();
    Frames(10);
    const std::vector<WorldParticle> a = Drawn(first), b = Drawn(second);
    EXPECT_NE(a[0].position, b[0].position);

    // ...and a shared generator in the same state throws the same again.
    first.Stop();
    second.Stop();
    Random one(7), two(7);
    first.Play(one);
    second.Play(two);
    Frames(10);
    const std::vector<WorldParticle> c = Drawn(first), d = Drawn(second);
    ASSERT_EQ(c.size(), d.size());
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].position, d[i].position);
        EXPECT_EQ(c[i].round, d[i].round);
    }
}

TEST_F(ParticleBurstTest, ARepeatingBurstThrowsAgainUntilStoppedAndAPlainOneThrowsOnce) {
    ParticleBurst& ripples = AddBurst({0.0f, 0.0f, 0.0f});
    ParticleBurst& confetti = AddBurst({2.0f, 0.0f, 0.0f});
    ripples.count(10);
    ripples.repeat(0.5f);
    confetti.count(10);
    ripples.Play();
    confetti.Play();
    EXPECT_TRUE(ripples.repeating());
    EXPECT_FALSE(confetti.repeating());

    // Pieces live 1.2 s at least, so every burst so far is still flying.
    Frames(28);
    EXPECT_EQ(ripples.alive(), 10u);
    Frames(4);
    EXPECT_EQ(ripples.alive(), 20u);
    Frames(30);
    EXPECT_EQ(ripples.alive(), 30u);
    EXPECT_EQ(confetti.alive(), 10u);

    ripples.Stop();
    EXPECT_FALSE(ripples.repeating());
    Frames(60);
    EXPECT_EQ(ripples.alive(), 0u);
}

}  // namespace
}  // namespace engine
