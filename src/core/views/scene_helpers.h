#pragma once
// Small scene behaviours: the shared parent of spawned objects, a decorative spin, and aids
// that only the scene editor uses.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"
#include "engine/scene/ref.h"

namespace Game {

// Publishes its transform as the parent of spawned characters, items, wads and golf balls.
class SpawnStack final : public engine::Behaviour {
public:
    void Awake() override;
    // The last spawn stack created, or null; spawners then place objects at the top level.
    static engine::Transform* SpawnParent();
    static void Reset() { _spawnParent = engine::ObjectRef(); }

private:
    static inline engine::ObjectRef _spawnParent;
};

// Aids for the scene editor: no fields, nothing at run time.
class DrawCharacterGizmos final : public engine::Behaviour {};
class DrawPlayerPointGizmos final : public engine::Behaviour {};

}  // namespace Game

namespace Core::EditorHelpers {
class HotKeyInspectorHelper final : public engine::Behaviour {};
}  // namespace Core::EditorHelpers

// Turns its object about its own axes by eulerAngles × speed degrees per second.
class Rotate final : public engine::Behaviour {
public:
    void Describe(engine::Fields& fields) override;
    void Update(float seconds) override;

    float speed = 0.0f;
    glm::vec3 eulerAngles{0.0f};
};

namespace Dummy {

// Reports through the debug log the minutes part of the time since the first Space press.
class DateTimeExample final : public engine::Behaviour {
public:
    void Update(float seconds) override;

private:
    int64_t _firstPress = 0;  // seconds since the epoch, local time; 0 while none is stored
};

}  // namespace Dummy
