#include "engine/time/random.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ull;
// The stream: any odd number works; this is the one the generator's author publishes.
constexpr uint64_t kIncrement = 1442695040888963407ull;

}  // namespace

void Random::Seed(uint64_t seed) {
    _state = 0;
    NextU32();
    _state += seed;
    NextU32();
}

uint32_t Random::NextU32() {
    uint64_t old = _state;
    _state = old * kMultiplier + kIncrement;
    // Output: xor the high bits down, shift, then rotate by the top five bits.
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto width = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    if (width == 1) return minInclusive;
    // Reject the lowest 2^32 mod width values so that every remainder is equally likely.
    uint32_t threshold = (0u - width) % width;
    uint32_t value = NextU32();
    while (value < threshold) value = NextU32();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + value % width);
}

float Random::Range(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        throw std::invalid_argument(
            fmt::format("random range must be finite, got [{}, {})", min, max));
    }
    if (max <= min) return min;
    double value = min + static_cast<double>(Value01()) * (static_cast<double>(max) - min);
    auto result = static_cast<float>(value);
    // Rounding to float can land on max itself; the range is half open.
    if (result >= max) result = std::nextafter(max, min);
    return result;
}

float Random::Value01() {
    return static_cast<float>(NextU32() >> 8) * 0x1p-24f;
}

}  // namespace engine
