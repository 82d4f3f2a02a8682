#pragma once
// A weak handle to a scene object: a slot in the scene and the generation of whoever holds it.
// Resolve it with Scene::Get, which gives nullptr once the object is destroyed.

#include <cstdint>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never handed out, so a default id resolves to nothing

    bool valid() const { return generation != 0; }
    bool operator==(const ObjectId&) const = default;
};

}  // namespace engine
