#pragma once
// The two motions every straight wad flight shares, and the crediting of a collected wad.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "generated/contexts.h"

namespace Game {

// From `from` towards `to` by at most `step` metres; lands exactly on `to` when it is nearer.
glm::vec3 StraightStep(const glm::vec3& from, const glm::vec3& to, float step);

// A fixed share (`factor`, limited to 0..1) of the remaining turn, once per frame.
glm::quat TurnStep(const glm::quat& from, const glm::quat& to, float factor);

// The smallest positive float: a collector's distance is never 0, so that it reads as set.
constexpr float kLeastDistance = 1.401298e-45f;

// Frees the pile slot a collected wad held. A slot that is gone has nothing to free.
void FreePilePoint(GameContext& gameContext, const GameEntity& wad);

// Adds `amount` to the current player's money; without a player record nothing is added.
void CreditPlayerMoney(GameContext& gameContext, int amount);

}  // namespace Game
