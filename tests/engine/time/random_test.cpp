/*
 * Pins down the number generator through its public calls: exact output for a seed, then the
 * half-open bounds and evenness of integer ranges, then the bounds of float ranges. Seeds are
 * fixed, so a failure repeats on the next run. An empty or reversed range must give back its first
 * argument, while a float bound that is infinite or NaN must throw.
 */
#include "engine/time/random.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

// These numbers are the contract: a saved seed must replay the same game on every platform.
TEST(Random, SequenceIsFixedForASeed) {
    Random random(2024);
    EXPECT_EQ(random.NextU32(), 2478044888u);
    EXPECT_EQ(random.NextU32(), 1354038508u);
    EXPECT_EQ(random.NextU32(), 3871421177u);
    EXPECT_EQ(random.NextU32(), 3778263754u);
    for (int expected : {50, 79, 27, 48, 9, 41}) EXPECT_EQ(random.Range(0, 100), expected);
    EXPECT_FLOAT_EQ(random.Range(-1.0f, 1.0f), -0.221050262f);
    EXPECT_FLOAT_EQ(random.Range(-1.0f, 1.0f), 0.200573206f);

    // Seeding again must restart the sequence even after mixed integer and float draws.
    random.Seed(2024);
    EXPECT_EQ(random.NextU32(), 2478044888u);
    EXPECT_NE(Random(2025).NextU32(), 2478044888u);
}

TEST(Random, IntegerRangeStaysInBoundsAtTheExtremes) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    Random random(7);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 6), 5);
    EXPECT_EQ(random.Range(5, -3), 5);
    bool sawMin = false;
    for (int i = 0; i < 10000; ++i) {
        int value = random.Range(kMin, kMax);
        EXPECT_LT(value, kMax);
        int small = random.Range(-2, 2);
        EXPECT_GE(small, -2);
        EXPECT_LT(small, 2);
        sawMin = sawMin || small == -2;
    }
    EXPECT_TRUE(sawMin);
}

TEST(Random, IntegerRangeIsUnbiasedForWideRanges) {
    // With a plain modulo, 3 * 2^30 wide, the lowest third would come up half the time.
    constexpr int kMin = std::numeric_limits<int>::min();
    // Worked out in 64 bits because 3 * 2^30 overflows int; the result, -2^31 + 3 * 2^30 = 2^30,
    // fits again.
    const int max = static_cast<int>(int64_t{kMin} + 3 * (int64_t{1} << 30));
    const int64_t third = int64_t{1} << 30;
    Random random(99);
    int lowest = 0;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        // Widened before subtracting: a value near 2^30 less kMin is about 3 * 2^30, too big for
        // int.
        if (random.Range(kMin, max) - int64_t{kMin} < third) lowest += 1;
    }
    // Over 30000 draws the standard deviation is about 0.0027, so 0.02 leaves ample room yet still
    // rejects a share of 0.5.
    EXPECT_NEAR(lowest / double(draws), 1.0 / 3.0, 0.02);
}

TEST(Random, FloatRangeIsHalfOpen) {
    Random random(3);
    const float justAbove = std::nextafter(1.0f, 2.0f);
    for (int i = 0; i < 10000; ++i) {
        float unit = random.Value01();
        EXPECT_GE(unit, 0.0f);
        EXPECT_LT(unit, 1.0f);
        EXPECT_EQ(random.Range(1.0f, justAbove), 1.0f);  // rounding must never reach max
        float value = random.Range(-3.0f, 8.0f);
        EXPECT_GE(value, -3.0f);
        EXPECT_LT(value, 8.0f);
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
    EXPECT_EQ(random.Range(2.0f, -1.0f), 2.0f);
    EXPECT_THROW(random.Range(0.0f, std::numeric_limits<float>::infinity()), std::invalid_argument);
    EXPECT_THROW(random.Range(std::nanf(""), 1.0f), std::invalid_argument);
}

}  // namespace
}  // namespace engine
