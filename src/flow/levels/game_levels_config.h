#pragma once
// The configured game levels, in play order, and the rule that picks the level for an index.

#include <memory>
#include <vector>

#include "core/configs/config.h"
#include "core/views/entity_view.h"

namespace Core::GameLevels {

// The behaviour at the root of every level template.
class LevelSchema final : public Extension::LevelCleanupEntityView {
public:
    const std::string& GameObjectName() const { return object().name(); }
    void GameObjectName(std::string name) { object().name(std::move(name)); }
};

class GameLevel final : public engine::Describable {
public:
    void Describe(engine::Fields& fields) override;
    // Throws when the level has no template.
    const engine::TemplateRef& LevelSchema() const;
    bool Reusable() const { return reusable; }

    engine::TemplateRef levelSchema;
    bool reusable = false;
};

}  // namespace Core::GameLevels

class GameLevelsConfig final : public Core::Configs::Config {
public:
    static constexpr const char* kTypeName = "GameLevelsConfig";
    std::string typeName() const override { return kTypeName; }
    void Describe(engine::Fields& fields) override;
    const std::vector<Core::GameLevels::GameLevel>& GameLevels() const { return gameLevels; }

    std::vector<Core::GameLevels::GameLevel> gameLevels;
};

namespace Services::GameLevelsLoadRule {

class IGameLevelsLoadRule {
public:
    virtual ~IGameLevelsLoadRule() = default;
    // The template to instantiate for a level index.
    virtual engine::TemplateRef GetNextLevel(int currentIndex) = 0;
};

// Plays the configured levels once in order; past the end, draws at random among the reusable
// ones, each once per pass, and answers the same index again with the same level.
class RandomLoopedChainGameLevelsLoadRule final : public IGameLevelsLoadRule {
public:
    explicit RandomLoopedChainGameLevelsLoadRule(
        const std::vector<Core::GameLevels::GameLevel>& levels);
    engine::TemplateRef GetNextLevel(int currentIndex) override;

private:
    const std::vector<Core::GameLevels::GameLevel>& gameLevels;
    std::vector<int> loopedGameLevels;
    int gameLevelsCount;
    std::vector<int> availableIndexes;
    int lastRequestedIndex = -1;
    int lastReturnedRandomIndex = 0;
};

}  // namespace Services::GameLevelsLoadRule
