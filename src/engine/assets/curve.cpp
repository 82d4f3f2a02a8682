/*
 * Builds keyed curves and evaluates them. The constructor checks the key order and fills in
 * missing tangents once, so Evaluate can rely on increasing times and finished slopes when it
 * picks a segment and interpolates.
 */
#include "engine/assets/curve.h"

#include <stdexcept>

namespace engine {

Curve::Curve(std::vector<CurveKey> keys, Interpolation interpolation)
    : _keys(std::move(keys)), _interpolation(interpolation) {
    for (std::size_t i = 1; i < _keys.size(); ++i) {
        // Written as a negated "greater than" so that a NaN time is refused along with equal or
        // falling ones.
        if (!(_keys[i].time > _keys[i - 1].time)) {
            throw std::invalid_argument("curve key times must increase");
        }
    }
    // Keys without tangents: the slope between the neighbours, flat at either end.
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        CurveKey& key = _keys[i];
        if (key.tangentsGiven) continue;
        float slope = 0.0f;
        if (i > 0 && i + 1 < _keys.size()) {
            const CurveKey& before = _keys[i - 1];
            const CurveKey& after = _keys[i + 1];
            // For keys (0, 0), (1, 2) and (4, 6), the middle slope is (6 - 0) / (4 - 0) = 1.5.
            slope = (after.value - before.value) / (after.time - before.time);
        }
        key.inTangent = slope;
        key.outTangent = slope;
    }
}

Curve Curve::Constant(float value) {
    CurveKey key;
    key.value = value;
    return Curve({key});
}

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;

    // The segment that holds `time`: few keys, so a straight search reads best.
    std::size_t next = 1;
    while (_keys[next].time < time) ++next;
    const CurveKey& a = _keys[next - 1];
    const CurveKey& b = _keys[next];
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;

    if (_interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * s;

    // Cubic Hermite basis.
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit of time while s runs from 0 to 1, hence the factor span. Between
    // values 0 and 1 with flat tangents, s = 0.25 gives 0.15625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
