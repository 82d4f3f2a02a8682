/*
 * Registers a handful of small behaviours with the engine by name and implements those that do
 * something: a shared spawn parent, a steady spin and a timer driven by a key.
 */
#include "core/views/scene_helpers.h"

#include <chrono>

#include <fmt/format.h>

#include "core/debug/dbg.h"
#include "core/platform/services.h"
#include "engine/input/input.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/transform.h"

ENGINE_REGISTER_BEHAVIOUR(Game::SpawnStack, "SpawnStack")
ENGINE_REGISTER_BEHAVIOUR(Game::DrawCharacterGizmos, "DrawCharacterGizmos")
ENGINE_REGISTER_BEHAVIOUR(Game::DrawPlayerPointGizmos, "DrawPlayerPointGizmos")
ENGINE_REGISTER_BEHAVIOUR(Core::EditorHelpers::HotKeyInspectorHelper, "HotKeyInspectorHelper")
ENGINE_REGISTER_BEHAVIOUR(Rotate, "Rotate")
ENGINE_REGISTER_BEHAVIOUR(Dummy::DateTimeExample, "DateTimeExample")

namespace Game {

void SpawnStack::Awake() {
    _spawnParent = engine::ObjectRef(object());
}

engine::Transform* SpawnStack::SpawnParent() {
    // Resolved on each call, since the reference may be unset or no longer lead to an object.
    engine::SceneObject* parent = _spawnParent.get();
    return parent ? &parent->transform() : nullptr;
}

}  // namespace Game

void Rotate::Describe(engine::Fields& fields) {
    fields.Number("speed", speed);
    fields.Vector("eulerAngles", eulerAngles);
}

void Rotate::Update(float seconds) {
    // Scaling by the frame's seconds keeps the spin independent of frame rate: speed 2 with angles
    // (0, 90, 0) turns 3.6 degrees in a frame of 0.02 seconds.
    transform().Rotate(eulerAngles * (speed * seconds));
}

namespace Dummy {

void DateTimeExample::Update(float) {
    if (!Platform::Input().keyDown("space")) return;
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    if (_firstPress == 0) {
        _firstPress = now;
        return;
    }
    // Whole minutes, wrapped at the hour: 3725 seconds make 62 minutes, logged as 2.
    Dbg::Log(fmt::format("Minutes = {}", ((now - _firstPress) / 60) % 60));
}

}  // namespace Dummy
