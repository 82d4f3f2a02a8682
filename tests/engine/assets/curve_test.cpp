#include "engine/assets/curve.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace engine {
namespace {

CurveKey Key(float time, float value) {
    CurveKey key;
    key.time = time;
    key.value = value;
    return key;
}

CurveKey Key(float time, float value, float in, float out) {
    CurveKey key = Key(time, value);
    key.inTangent = in;
    key.outTangent = out;
    key.tangentsGiven = true;
    return key;
}

TEST(Curve, EvaluatesBetweenAndOutsideItsKeys) {
    const Curve linear({Key(0, 0), Key(1, 10), Key(3, 0)});
    const Curve ease({Key(0, 0), Key(1, 1)}, Curve::Interpolation::Smooth);
    // A steep tangent leaving the first key bulges above the straight line between the keys.
    const Curve steep({Key(0, 0, 0, 4), Key(1, 1, 0, 0)}, Curve::Interpolation::Smooth);
    // The middle key takes the slope between its neighbours, (2 - 0) / 2 = 1.
    const Curve rising({Key(0, 0), Key(1, 1), Key(2, 2)}, Curve::Interpolation::Smooth);

    struct Case {
        const Curve& curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {linear, -5.0f, 0.0f},                            // held before the first key
        {linear, 0.5f, 5.0f},   {linear, 2.0f, 5.0f},     // second segment
        {linear, 9.0f, 0.0f},                             // held after the last key
        {ease, 0.5f, 0.5f},     {ease, 0.25f, 0.15625f},  // flat ends ease in: 3s^2 - 2s^3
        {steep, 0.5f, 1.0f},     // h10 * 4 + h01 = 0.5 + 0.5, against 0.5 for the line
        {rising, 1.0f, 1.0f},    // passes through its keys
        {rising, 0.5f, 0.375f},  // h01 + h11 * 1 = 0.5 - 0.125
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << "at " << c.time;
    }
    EXPECT_FLOAT_EQ(Curve::Constant(3.0f).Evaluate(100.0f), 3.0f);
    EXPECT_FLOAT_EQ(Curve().Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(linear.duration(), 3.0f);
}

TEST(Curve, RefusesKeysOutOfOrder) {
    EXPECT_THROW(Curve({Key(1, 0), Key(1, 1)}), std::invalid_argument);
    EXPECT_THROW(Curve({Key(2, 0), Key(1, 1)}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
