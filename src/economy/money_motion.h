#pragma once
// The two motions every straight wad flight shares, the magnets' reach, and the crediting of a
// collected wad.

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "generated/contexts.h"

namespace engine {
class SceneObject;
}

namespace Game {

// Magnets measure from this high above a character's feet, in metres.
constexpr float kMagnetHeight = 1.76f;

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

// The squared distance from a wad at `wadAt` to the magnet of a character standing at `feet`,
// if it lies within `radius` metres of it.
std::optional<float> InMagnetReach(const glm::vec3& wadAt, const glm::vec3& feet, float radius);

// The player takes a wad: its slot is freed, its value credited at once and shown on the
// player's label, and any flight to its slot or to an assistant ends.
void TakeWadForPlayer(GameContext& gameContext, GameEntity& wad, GameEntity& player, int value);

// Steps a wad MoveSpeed metres (each frame, not scaled by the frame time) towards the chest of
// `collector`, turning with it. On arrival the wad's slot is freed, `value` credited and the
// wad destroyed, and the answer is true.
bool StepWadToChest(GameContext& gameContext, GameEntity& wad, const engine::SceneObject& collector,
                    int value);

}  // namespace Game
