#pragma once
// What giving and dropping share when an item leaves the player's stack for a flight.

#include <glm/vec3.hpp>

#include "generated/contexts.h"
#include "player/entity_position.h"

namespace Game {

// Moves the item's object under the shared spawn parent, keeping it where it is; takes it off
// the stack (index -1) and starts its flight there. Returns that world position.
glm::vec3 LeaveStack(GameEntity& item);

}  // namespace Game
