/*
 * Describes the configured levels and chooses which template to play for a level index. Indexes
 * inside the list map straight to their level, while later ones draw from a pool of reusable
 * levels that is refilled when it runs out. The rule refers to the configured list without copying
 * it, so the list must outlive the rule and keep its length.
 */
#include "flow/levels/game_levels_config.h"

#include <stdexcept>

#include "core/platform/services.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/time/random.h"

REGISTER_CONFIG_TYPE(GameLevelsConfig, Core::Configs::Config, GameLevelsConfig::kTypeName);
ENGINE_REGISTER_BEHAVIOUR(Core::GameLevels::LevelSchema, "LevelSchema")

void GameLevelsConfig::Describe(engine::Fields& fields) {
    fields.Objects("gameLevels", gameLevels);
}

namespace Core::GameLevels {

void GameLevel::Describe(engine::Fields& fields) {
    fields.Template("levelSchema", levelSchema);
    fields.Bool("reusable", reusable);
}

const engine::TemplateRef& GameLevel::LevelSchema() const {
    if (!levelSchema)
        throw std::runtime_error("GameLevel does not contain reference to LevelSchema!");
    return levelSchema;
}

}  // namespace Core::GameLevels

namespace Services::GameLevelsLoadRule {

RandomLoopedChainGameLevelsLoadRule::RandomLoopedChainGameLevelsLoadRule(
    const std::vector<Core::GameLevels::GameLevel>& levels)
    : gameLevels(levels), gameLevelsCount(int(levels.size())) {
    // Positions are stored, not levels: if only the second and third of three levels are reusable,
    // the pool is {1, 2}.
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].reusable) loopedGameLevels.push_back(int(i));
    availableIndexes = loopedGameLevels;
}

// With three levels and the pool {1, 2}, index 3 may draw 1, which leaves {2}. Index 3 asked again
// returns 1, index 4 gets 2, and index 5 refills the pool.
engine::TemplateRef RandomLoopedChainGameLevelsLoadRule::GetNextLevel(int currentIndex) {
    if (currentIndex < 0)
        throw std::out_of_range(
            "RandomLoopedChainGameLevelsLoadRule.GetNextLevel() currentIndex out of bounds!");
    if (currentIndex < gameLevelsCount) return gameLevels[size_t(currentIndex)].LevelSchema();
    // Only the latest drawn index is remembered, so an older one would draw afresh. The initial -1
    // can't match because negative indexes are rejected above.
    if (currentIndex == lastRequestedIndex)
        return gameLevels[size_t(lastReturnedRandomIndex)].LevelSchema();
    // The refill holds all the reusable levels, including the one just played, so the last level
    // of one pass can also open the next.
    if (availableIndexes.empty()) availableIndexes = loopedGameLevels;
    // Past the end of the list only reusable levels are played; without any there is none.
    if (availableIndexes.empty())
        throw std::out_of_range("No reusable level is configured to play past the last level");
    const int n = int(availableIndexes.size());
    const int draw = n == 1 ? 0 : Platform::RandomNumbers().Range(0, n);
    const int taken = availableIndexes[size_t(draw)];
    availableIndexes.erase(availableIndexes.begin() + draw);
    lastRequestedIndex = currentIndex;
    lastReturnedRandomIndex = taken;
    return gameLevels[size_t(taken)].LevelSchema();
}

}  // namespace Services::GameLevelsLoadRule
