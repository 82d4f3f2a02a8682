/*
 * Folds a name into one 32-bit number, xor before multiply for each byte.
 */
#include "player/character/scene_bindings.h"

namespace Game {

int32_t AnimatorHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= uint8_t(c);
        hash *= 16777619u;
    }
    return int32_t(hash);
}

}  // namespace Game
