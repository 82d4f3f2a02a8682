// The game's one seeded generator. Its numbers are the same on every platform and compiler, so a
// seed replays a run: it is a permuted congruential generator (64-bit state, 32-bit output) and
// maps its output to ranges itself instead of using the standard distributions, whose results
// differ between standard libraries.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed) { Seed(seed); }

    // Starts the sequence over from `seed`.
    void Seed(uint64_t seed);

    // Uniform over all 32-bit values.
    uint32_t NextU32();

    // Uniform in [minInclusive, maxExclusive), without modulo bias. Returns minInclusive when the
    // range is one wide or empty.
    int Range(int minInclusive, int maxExclusive);

    // Uniform in [min, max); returns min when max <= min. Both must be finite.
    float Range(float min, float max);

    // Uniform in [0, 1), in steps of 2^-24 (every float there is that even).
    float Value01();

private:
    uint64_t _state = 0;
};

}  // namespace engine
