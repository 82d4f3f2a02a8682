/*
 * Reads the position through the entity's transform reference, checking first the component and
 * then the object it points to.
 */
#include "player/entity_position.h"

#include "engine/scene/scene_object.h"

namespace Game {

std::optional<glm::vec3> WorldPosition(const GameEntity& entity) {
    if (!entity.hasTransform()) return std::nullopt;
    const engine::SceneObject* object = entity.transform().value.get();
    if (!object) return std::nullopt;
    return object->transform().position();
}

}  // namespace Game
