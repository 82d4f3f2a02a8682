// Clip keys: how they are sampled between, around a loop and past the ends, and how a bad clip
// file is reported.

#include "engine/animation/animation_clip.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/asset_error.h"
#include "engine/assets/json_document.h"

namespace engine {
namespace {

std::vector<Keyframe> Keys(std::initializer_list<std::pair<float, float>> keys) {
    std::vector<Keyframe> out;
    for (const auto& [time, x] : keys) out.push_back({time, glm::vec3(x, 0.0f, 0.0f)});
    return out;
}

TEST(AnimationClip, StraightKeysInterpolateWrapAndHold) {
    struct Case {
        const char* what;
        float time;
        bool loop;
        float expected;
    };
    // Keys at 0.2 (10) and 0.6 (30) of a 1 s clip.
    const std::vector<Keyframe> keys = Keys({{0.2f, 10.0f}, {0.6f, 30.0f}});
    const Case cases[] = {
        {"on a key", 0.2f, false, 10.0f},
        {"between keys", 0.4f, false, 20.0f},
        {"held before the first key", 0.0f, false, 10.0f},
        {"held after the last key", 0.9f, false, 30.0f},
        {"looping from the last key round to the first", 0.9f, true, 20.0f},
        {"looping before the first key", 0.0f, true, 30.0f - 20.0f * 0.4f / 0.6f},
        {"a second time round", 1.4f, true, 20.0f},
        {"backwards in time", -0.6f, true, 20.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SampleKeys(keys, c.time, 1.0f, c.loop, false).x, c.expected, 1e-4f) << c.what;
}

// A track without keys has nothing to sample: that is refused, looping or not, rather than read
// past the end or divided by its count.
TEST(AnimationClip, SamplingNoKeysThrows) {
    for (bool loop : {false, true})
        EXPECT_THROW(SampleKeys({}, 0.5f, 1.0f, loop, true), std::invalid_argument) << loop;
}

TEST(AnimationClip, AClosingKeyAtTheEndOfALoopIsTheFirstOneAgain) {
    const std::vector<Keyframe> closed = Keys({{0.0f, 0.0f}, {0.5f, 10.0f}, {1.0f, 0.0f}});
    const std::vector<Keyframe> open = Keys({{0.0f, 0.0f}, {0.5f, 10.0f}});
    for (float t = 0.0f; t < 2.0f; t += 0.05f) {
        EXPECT_NEAR(SampleKeys(closed, t, 1.0f, true, true).x,
                    SampleKeys(open, t, 1.0f, true, true).x, 1e-4f)
            << t;
    }
}

TEST(AnimationClip, SmoothKeysPassThroughEveryKeyAndEaseBetween) {
    const std::vector<Keyframe> keys =
        Keys({{0.0f, -20.0f}, {0.25f, 0.0f}, {0.5f, 20.0f}, {0.75f, 0.0f}});
    for (const Keyframe& key : keys)
        EXPECT_NEAR(SampleKeys(keys, key.time, 1.0f, true, true).x, key.value.x, 1e-4f);
    // A swing through zero keeps going the same way: past the key at 0.25 it has gone on up.
    EXPECT_GT(SampleKeys(keys, 0.3f, 1.0f, true, true).x, 0.0f);
    // And it turns smoothly at the top, so just either side of 0.5 is nearly as high.
    const float top = SampleKeys(keys, 0.5f, 1.0f, true, true).x;
    EXPECT_GT(SampleKeys(keys, 0.49f, 1.0f, true, true).x, top - 0.1f);
    EXPECT_GT(SampleKeys(keys, 0.51f, 1.0f, true, true).x, top - 0.1f);
}

// A prepared curve sampled with its kept span gives what sampling the keys afresh gives, to the
// bit, however the time moves: on in small steps, round a loop, back, in jumps, onto keys and
// past the ends.
TEST(AnimationClip, ACurveKeptWhereItWasSampledGivesTheKeysSampledAfresh) {
    struct Track {
        const char* what;
        std::vector<Keyframe> keys;
        float length;
    };
    const auto keys3 = [](std::initializer_list<std::pair<float, glm::vec3>> keys) {
        std::vector<Keyframe> out;
        for (const auto& [time, value] : keys) out.push_back({time, value});
        return out;
    };
    const Track tracks[] = {
        {"one key", keys3({{0.3f, {5.0f, -2.0f, 1.0f}}}), 1.0f},
        {"two keys", keys3({{0.2f, {10.0f, 0.0f, -4.0f}}, {0.6f, {30.0f, 7.5f, 2.0f}}}), 1.0f},
        {"from the start with a closing key",
         keys3({{0.0f, {0.0f, 1.0f, 2.0f}},
                {0.17f, {40.0f, -3.0f, 0.5f}},
                {0.45f, {-25.0f, 8.0f, 1.5f}},
                {0.6f, {12.0f, 0.0f, -9.0f}},
                {0.7f, {0.0f, 1.0f, 2.0f}}}),
         0.7f},
        {"uneven keys inside the length",
         keys3({{0.05f, {1.0f, 2.0f, 3.0f}},
                {0.1f, {-60.0f, 0.25f, 3.0f}},
                {0.9f, {33.0f, 2.0f, -0.1f}},
                {1.3f, {4.0f, -7.0f, 11.0f}},
                {2.35f, {-0.5f, 0.5f, 90.0f}}}),
         2.4f},
    };
    // Seconds in the order sampled: steps of a frame, a jump back, a jump ahead several loops,
    // times on keys and on the length, before zero, a time that is not a number, then backwards.
    std::vector<float> times;
    for (int frame = 0; frame < 200; ++frame) times.push_back(float(frame) / 60.0f);
    for (float t : {0.5f,  0.1f, 0.0f,   0.2f,  0.6f,  7.31f,  7.32f, 0.45f,         0.7f, 2.4f,
                    2.35f, 1.3f, -0.05f, -3.3f, 1e-7f, 100.0f, 0.9f,  std::nanf(""), 0.9f, 0.05f})
        times.push_back(t);
    for (int frame = 0; frame < 200; ++frame) times.push_back(3.0f - float(frame) / 45.0f);
    // Ten minutes in, hundreds of loops round, where a float's steps are coarse.
    for (int frame = 0; frame < 200; ++frame) times.push_back(600.0f + float(frame) / 60.0f);

    // To the bit; only a NaN's sign is left to how the compiler orders a sum's operands.
    const auto same = [](glm::vec3 a, glm::vec3 b) {
        for (int axis = 0; axis < 3; ++axis) {
            if (std::isnan(a[axis]) && std::isnan(b[axis])) a[axis] = b[axis] = 0.0f;
        }
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    for (const Track& track : tracks) {
        for (bool loop : {true, false}) {
            for (bool smooth : {true, false}) {
                const KeyCurve curve = PrepareKeys(track.keys, track.length, loop, smooth);
                KeyCursor span;
                for (float t : times) {
                    const glm::vec3 kept = SampleCurve(curve, t, span);
                    const glm::vec3 afresh = SampleKeys(track.keys, t, track.length, loop, smooth);
                    EXPECT_TRUE(same(kept, afresh))
                        << track.what << (loop ? ", looping" : ", once")
                        << (smooth ? ", smooth" : ", linear") << ", at " << t << ": " << kept.x
                        << " " << kept.y << " " << kept.z << " against " << afresh.x << " "
                        << afresh.y << " " << afresh.z;
                }
                // And any span to start from finds its way.
                for (const KeyCursor start : {KeyCursor{-5, 0.0}, KeyCursor{-1, 3.0},
                                              KeyCursor{3, 1e9}, KeyCursor{40, 12.0}}) {
                    span = start;
                    const glm::vec3 kept = SampleCurve(curve, 0.33f, span);
                    EXPECT_TRUE(
                        same(kept, SampleKeys(track.keys, 0.33f, track.length, loop, smooth)))
                        << track.what << " from span " << start.span << ", turn " << start.turns;
                }
            }
        }
    }
    KeyCursor span;
    EXPECT_THROW(SampleCurve(KeyCurve{}, 0.5f, span), std::invalid_argument);
}

TEST(AnimationClip, ReadsNodesKeysAndEvents) {
    JsonDocument document;
    document.file = "assets/animations/wave.json";
    document.value = Json::parse(R"({"type": "AnimationClip", "length": 2, "loop": false,
        "interpolation": "linear",
        "nodes": {"arm": {"rotation": [[0, 0, 0, 10], [2, 0, 0, 150]], "position": [[1, 0, 1, 0]]}},
        "events": [{"time": 1.5, "name": "b"}, {"time": 0.5, "name": "a"}]})");
    const AnimationClip clip = ParseAnimationClip(document);
    EXPECT_EQ(clip.length, 2.0f);
    EXPECT_FALSE(clip.loop);
    EXPECT_FALSE(clip.smooth);
    ASSERT_EQ(clip.tracks.size(), 1u);
    EXPECT_EQ(clip.tracks[0].node, "arm");
    EXPECT_EQ(clip.tracks[0].rotation.size(), 2u);
    EXPECT_EQ(clip.tracks[0].position[0].value, glm::vec3(0.0f, 1.0f, 0.0f));
    ASSERT_EQ(clip.events.size(), 2u);
    EXPECT_EQ(clip.events[0].name, "a");  // in order of time
}

TEST(AnimationClip, ABadClipNamesTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* where;
    };
    const Case cases[] = {
        {R"({"length": 0, "nodes": {}})", "length"},
        {R"({"nodes": {"arm": {"rotation": [[0, 1, 2]]}}})", "nodes.arm.rotation[0]"},
        {R"({"nodes": {"arm": {"rotation": [[0.5, 1, 2, 3], [0.2, 1, 2, 3]]}}})",
         "nodes.arm.rotation[1]"},
        {R"({"length": 1, "nodes": {"arm": {"position": [[1.5, 0, 0, 0]]}}})",
         "nodes.arm.position[0]"},
        {R"({"nodes": {"arm": {"turn": [[0, 0, 0, 0]]}}})", "nodes.arm.turn"},
        {R"({"nodes": {"arm": {}}})", "nodes.arm"},
        {R"({"nodes": {}, "speed": 2})", "speed"},
        {R"({"nodes": {}, "interpolation": "cubic"})", "interpolation"},
        {R"({"nodes": {}, "events": [{"time": 3, "name": "late"}]})", "events[0].time"},
    };
    for (const Case& c : cases) {
        JsonDocument document;
        document.file = "assets/animations/bad.json";
        document.value = Json::parse(c.json);
        try {
            ParseAnimationClip(document);
            ADD_FAILURE() << "read " << c.json;
        } catch (const AssetError& error) {
            EXPECT_EQ(
                std::string(error.what()).rfind(std::string(document.file) + ": " + c.where, 0), 0u)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace engine
