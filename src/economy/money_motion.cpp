#include "economy/money_motion.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "flow/player_data/money.h"

namespace Game {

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

}  // namespace Game
