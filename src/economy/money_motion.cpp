/*
 * Moves wads in straight steps, tests whether a magnet reaches one, and settles a collected wad by
 * freeing its pile slot and crediting the player. StepWadToChest carries a flight to its end:
 * StraightStep gives the next place, then either the wad is settled and destroyed or its new
 * position and rotation are written. TakeWadForPlayer settles at the moment of taking instead and
 * leaves the wad entity alive.
 */
#include "economy/money_motion.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/scene/scene_object.h"
#include "flow/player_data/money.h"

namespace Game {
namespace {

// Where a wad reaches a collector: its chest, above its feet.
const glm::vec3 kChest(0.0f, 0.88f, 0.0f);
// A flight ends this close to its target, in metres.
constexpr float kArrivalDistance = 0.25f;

}  // namespace

glm::vec3 StraightStep(const glm::vec3& from, const glm::vec3& to, float step) {
    const glm::vec3 towards = to - from;
    const float distance = glm::length(towards);
    if (distance <= step || distance == 0.0f) return to;
    return from + towards * (step / distance);
}

glm::quat TurnStep(const glm::quat& from, const glm::quat& to, float factor) {
    return glm::slerp(from, to, std::clamp(factor, 0.0f, 1.0f));
}

void FreePilePoint(GameContext& gameContext, const GameEntity& wad) {
    if (!wad.hasMoneyPilePointHashCode()) return;
    GameEntity* pile = GetEntityWithHashCode(gameContext, wad.moneyPilePointHashCode().value);
    if (pile != nullptr) pile->isMoneyPilePointUsed(false);
}

void CreditPlayerMoney(GameContext& gameContext, int amount) {
    GameEntity* playerData = gameContext.currentPlayerDataEntity();
    if (playerData == nullptr || !playerData->hasPlayerMoney()) return;
    playerData->ReplacePlayerMoney(
        Core::PlayerData::AddMoney(playerData->playerMoney().value, amount));
}

std::optional<float> InMagnetReach(const glm::vec3& wadAt, const glm::vec3& feet, float radius) {
    const glm::vec3 apart = wadAt - (feet + glm::vec3(0.0f, kMagnetHeight, 0.0f));
    const float distance = glm::dot(apart, apart);
    // Both sides are squared, which spares a square root: a radius of 2 accepts squared distances
    // up to 4, the edge included.
    if (distance > radius * radius) return std::nullopt;
    return distance;
}

void TakeWadForPlayer(GameContext& gameContext, GameEntity& wad, GameEntity& player, int value) {
    wad.isWadOfMoneyTargetToPlayer(true);
    // Clearing both flags matters as much as setting the first, since the systems that fly wads
    // pick them by these flags.
    wad.isWadOfMoneyTargetToAssistant(false);
    wad.isWadOfMoneyTargetToMoneyPilePoint(false);
    FreePilePoint(gameContext, wad);
    CreditPlayerMoney(gameContext, value);
    if (player.hasPlayerPickUpMoney())
        player.ReplacePlayerPickUpMoney(
            Core::PlayerData::AddMoney(player.playerPickUpMoney().value, value));
}

bool StepWadToChest(GameContext& gameContext, GameEntity& wad, const engine::SceneObject& collector,
                    int value) {
    const glm::vec3 target = collector.transform().position() + kChest;
    const glm::vec3 to = StraightStep(wad.position().value, target, wad.moveSpeed().value);
    const glm::vec3 left = target - to;
    // Judged after the step: a wad 0.6 m away with a 0.4 m step would end 0.2 m short, so it is
    // collected in this call and that last position is never written.
    if (glm::dot(left, left) <= kArrivalDistance * kArrivalDistance) {
        // The slot's hash code is read from the wad, so this must come before Destroy.
        FreePilePoint(gameContext, wad);
        CreditPlayerMoney(gameContext, value);
        wad.Destroy();
        return true;
    }
    wad.ReplacePosition(to);
    wad.ReplaceRotation(
        TurnStep(wad.rotation().value, collector.transform().rotation(), wad.turnSpeed().value));
    return false;
}

}  // namespace Game
