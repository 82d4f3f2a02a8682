#pragma once
// Where a bound entity is: the live world position of its scene object, which physics and
// flights move, rather than its Position component.

#include <optional>

#include <glm/vec3.hpp>

#include "generated/contexts.h"

namespace Game {

// None when the entity has no bound object or the object is gone.
std::optional<glm::vec3> WorldPosition(const GameEntity& entity);

}  // namespace Game
