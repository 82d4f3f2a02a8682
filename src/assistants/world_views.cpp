/*
 * Registers the desk, the spawn zone, the debug views and the animator behaviour by name, and
 * binds the authored fields of those that have some. The zone turns its fields into a box, and the
 * animator behaviour draws a new variant when its state is entered.
 */
#include "assistants/world_views.h"

#include "core/platform/services.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/scene/transform.h"
#include "engine/time/random.h"

ENGINE_REGISTER_BEHAVIOUR(Game::AssistantHiringDesk, "AssistantHiringDesk")
ENGINE_REGISTER_BEHAVIOUR(Game::AssistantSpawnZone, "AssistantSpawnZone")
ENGINE_REGISTER_BEHAVIOUR(Game::DbgAssistantParameter, "DbgAssistantParameter")
ENGINE_REGISTER_BEHAVIOUR(Game::DbgAssistantUpgrade, "DbgAssistantUpgrade")
ENGINE_REGISTER_BEHAVIOUR(AssistantBehindStandStateBeh, "AssistantBehindStandStateBeh")

namespace Game {

void AssistantHiringDesk::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("animator", animator).Optional();
    fields.Reference("openedEffect", openedEffect).Optional();
    fields.Reference("playerZoneEffect", playerZoneEffect).Optional();
    // Not optional, unlike the effects above: the desk's Bounds() goes through this reference
    // without a null check.
    fields.Reference("detectionArea", detectionArea);
}

void AssistantSpawnZone::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Vector("center", center);
    fields.Vector("size", size).Min(0);
}

Box AssistantSpawnZone::Bounds() const {
    // Box takes half extents: a size of (4, 2, 6) gives (2, 1, 3) either side of the centre. The
    // object's rotation and scale play no part.
    return Box{transform().position() + center, size * 0.5f};
}

}  // namespace Game

void AssistantBehindStandStateBeh::Describe(engine::Fields& fields) {
    fields.Text("state", state);
}

void AssistantBehindStandStateBeh::OnStateEnter(engine::Animator& animator,
                                                const std::string& entered, int) {
    if (entered != state) return;
    animator.SetInteger(_randomValue, Platform::RandomNumbers().Range(1, 6));
}
