#pragma once
// A keyed float-to-float curve for authored motion: opacity over a fade, scale over a pop.
// Outside its keys it holds the first or last value. An empty curve evaluates to 0.
//
// JSON (read by Fields::Curve): a number is a constant; [[time, value], ...] is linear;
// {"smooth": true, "keys": [[time, value], [time, value, inTangent, outTangent], ...]} is a
// smooth (cubic Hermite) curve. A smooth key without tangents gets the slope between its
// neighbours, and a flat one at either end, so [[0, 0], [1, 1]] smooth eases in and out.

#include <cstdint>
#include <vector>

namespace engine {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;      // slope (value per unit of time) arriving at the key
    float outTangent = 0.0f;     // slope leaving the key
    bool tangentsGiven = false;  // false: smooth curves work the tangents out
};

class Curve {
public:
    enum class Interpolation : uint8_t { Linear, Smooth };

    Curve() = default;
    // Throws std::invalid_argument unless the key times strictly increase.
    explicit Curve(std::vector<CurveKey> keys, Interpolation interpolation = Interpolation::Linear);
    static Curve Constant(float value);

    float Evaluate(float time) const;

    bool empty() const { return _keys.empty(); }
    const std::vector<CurveKey>& keys() const { return _keys; }
    Interpolation interpolation() const { return _interpolation; }
    // The time of the last key, 0 for an empty curve.
    float duration() const { return _keys.empty() ? 0.0f : _keys.back().time; }

private:
    std::vector<CurveKey> _keys;
    Interpolation _interpolation = Interpolation::Linear;
};

}  // namespace engine
