/*
 * Takes the start point from the item's object if it has one, else from its position component,
 * else the origin, and writes that one value to all three position components so they agree.
 */
#include "player/stack/item_flight.h"

#include "core/views/scene_helpers.h"
#include "engine/scene/scene_object.h"

namespace Game {

glm::vec3 LeaveStack(GameEntity& item) {
    glm::vec3 at(0.0f);
    if (engine::SceneObject* object =
            item.hasTransform() ? item.transform().value.get() : nullptr) {
        object->transform().SetParent(SpawnStack::SpawnParent(), true);
        at = object->transform().position();
    } else if (item.hasPosition()) {
        at = item.position().value;
    }
    item.ReplaceItemStackIndex(-1);
    item.ReplacePosition(at);
    item.ReplaceItemSpawnPosition(at);
    item.ReplaceItemVirtualMovePosition(at);
    return at;
}

}  // namespace Game
