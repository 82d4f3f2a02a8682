// A burst of pieces: thrown into its cone, falling, shrinking away and gone after their lives,
// the same every run.

#include "engine/particles/particle_burst.h"

#include <algorithm>
#include <functional>
#include <string>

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

// A burst rests while nothing is in flight and it throws nothing. Played from an update that
// comes before its own in the frame or after it, while flying or long after it rested, with
// repeats and stops, it throws and moves the same pieces, frame by frame, as a twin updated by
// hand every frame.
TEST_F(ParticleBurstTest, ARestingBurstPlaysAsOneUpdatedEveryFrame) {
    struct Cue final : Behaviour {
        void Update(float) override {
            if (cue) cue();
            cue = nullptr;
        }
        std::function<void()> cue;
    };
    enum When { kBefore, kAfter };  // played from the update before the bursts' or after
    enum What { kPlay, kStop };
    struct Event {
        int frame;
        When when;
        bool ripples;  // the repeating burst, else the plain one
        What what;
    };
    const std::vector<Event> events = {
        {2, kBefore, false, kPlay},   {3, kAfter, false, kPlay},   {150, kAfter, false, kPlay},
        {260, kBefore, true, kPlay},  {300, kAfter, true, kStop},  {301, kBefore, true, kPlay},
        {340, kBefore, true, kStop},  {420, kAfter, true, kPlay},  {421, kBefore, false, kPlay},
        {430, kAfter, true, kStop},   {431, kAfter, true, kPlay},  {432, kBefore, true, kStop},
        {520, kBefore, false, kPlay}, {520, kAfter, false, kStop}, {521, kAfter, false, kPlay},
    };
    // The same objects in the same order, so the bursts take the same seeds; the twins' objects
    // are inactive, so only the test updates them.
    struct Pair {
        Scene scene;
        Cue* early = nullptr;
        Cue* late = nullptr;
        ParticleBurst* confetti = nullptr;
        ParticleBurst* ripples = nullptr;
        void Make(bool twin) {
            early = &scene.Create("Early").AddBehaviour<Cue>();
            SceneObject& one = scene.Create("Confetti");
            SceneObject& two = scene.Create("Ripples");
            late = &scene.Create("Late").AddBehaviour<Cue>();
            one.SetActive(!twin);
            two.SetActive(!twin);
            one.transform().position({1.0f, 0.0f, 2.0f});
            two.transform().position({-1.0f, 0.5f, 0.0f});
            confetti = &one.AddBehaviour<ParticleBurst>();
            ripples = &two.AddBehaviour<ParticleBurst>();
            confetti->count(12);
            ripples->count(5);
            ripples->repeat(0.25f);
        }
    } walked, twin;
    walked.Make(false);
    twin.Make(true);
    const auto act = [](ParticleBurst& burst, What what) {
        if (what == kPlay) {
            burst.Play();
        } else {
            burst.Stop();
        }
    };
    const float seconds = 1.0f / 60.0f;
    for (int frame = 1; frame <= 640; ++frame) {
        std::vector<const Event*> before, after;
        for (const Event& event : events) {
            if (event.frame != frame) continue;
            ParticleBurst& mine = *(event.ripples ? walked.ripples : walked.confetti);
            Cue& cue = *(event.when == kBefore ? walked.early : walked.late);
            const std::function<void()> earlier = cue.cue;
            cue.cue = [earlier, &mine, what = event.what, &act] {
                if (earlier) earlier();
                act(mine, what);
            };
            (event.when == kBefore ? before : after).push_back(&event);
        }
        walked.scene.Update(seconds);
        walked.scene.EndFrame();
        for (const Event* event : before)
            act(*(event->ripples ? twin.ripples : twin.confetti), event->what);
        twin.confetti->Update(seconds);
        twin.ripples->Update(seconds);
        for (const Event* event : after)
            act(*(event->ripples ? twin.ripples : twin.confetti), event->what);

        for (const bool ripples : {false, true}) {
            const std::vector<WorldParticle> mine =
                Drawn(*(ripples ? walked.ripples : walked.confetti));
            const std::vector<WorldParticle> theirs =
                Drawn(*(ripples ? twin.ripples : twin.confetti));
            const std::string where =
                std::string(ripples ? "ripples" : "confetti") + ", frame " + std::to_string(frame);
            ASSERT_EQ(mine.size(), theirs.size()) << where;
            for (std::size_t i = 0; i < mine.size(); ++i) {
                EXPECT_EQ(mine[i].position, theirs[i].position) << where;
                EXPECT_EQ(mine[i].rotation, theirs[i].rotation) << where;
                EXPECT_EQ(mine[i].size, theirs[i].size) << where;
                EXPECT_EQ(mine[i].colour, theirs[i].colour) << where;
                EXPECT_EQ(mine[i].round, theirs[i].round) << where;
            }
        }
    }
    EXPECT_FALSE(walked.confetti->playing());
}

}  // namespace
}  // namespace engine
