/*
 * Replaces the current level by passing event entities between systems. A load request makes one
 * system destroy the parts of the old level and raise a completion event, and another consumes
 * that event and builds the level chosen by the load rule. The level holder, its rule and the
 * player's data entity must exist before the first completion is handled.
 */
#include "flow/levels/game_levels_systems.h"

#include <fmt/format.h>

#include "core/configs/configs_catalogs_manager.h"
#include "core/debug/dbg.h"
#include "core/platform/services.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "flow/levels/game_levels_config.h"

namespace Core::GameLevels {

// The flag is set at construction, so the holder is there when Initialize() dereferences it to
// attach the rule.
InitializeGameLevelsSystem::InitializeGameLevelsSystem(Contexts& contexts)
    : _gameContext(contexts.game()) {
    _gameContext.isStaticCurrentGameLevel(true);
}

void InitializeGameLevelsSystem::Initialize() {
    const auto config = Configs::ConfigsCatalogsManager::GetConfig<GameLevelsConfig>();
    _gameContext.currentGameLevelEntity()->AddGameLevelsLoadRule(
        std::make_shared<Services::GameLevelsLoadRule::RandomLoopedChainGameLevelsLoadRule>(
            config->GameLevels()));
}

StartLoadGameLevelSystem::StartLoadGameLevelSystem(Contexts& contexts)
    : _levelContext(contexts.level()),
      _requests(contexts.level().GetGroup(LevelMatcher::LoadNextGameLevel())),
      _levelParts(contexts.game().GetGroup(GameMatcher::GameLevelCleanup())) {}

void StartLoadGameLevelSystem::Execute() {
    for (ecs::Entity* request : _requests.Members()) {
        for (ecs::Entity* part : _levelParts.Members())
            if (part->isEnabled()) part->Destroy();
        Dbg::LogYellow("Level is cleaned");
        _levelContext.CreateEntity().eventCleanUpGameLevelCompleted(true);
        request->Destroy();
    }
}

CompleteLoadGameLevelSystem::CompleteLoadGameLevelSystem(Contexts& contexts)
    : _gameContext(contexts.game()),
      _completions(contexts.level().GetGroup(LevelMatcher::CleanUpGameLevelCompleted())) {}

void CompleteLoadGameLevelSystem::Execute() {
    for (ecs::Entity* completion : _completions.Members()) {
        // The event is consumed whatever happens: a level that can't be chosen or built is
        // reported once and nothing loads, instead of failing again in every frame.
        try {
            // Throws when the rule refuses the index, when the chosen level has no template, or
            // when the template lacks a LevelSchema.
            LoadLevel();
        } catch (const std::exception& error) {
            Dbg::LogError(fmt::format("No level was loaded: {}", error.what()));
        }
        completion->Destroy();
    }
}

void CompleteLoadGameLevelSystem::LoadLevel() {
    // The index may lie past the end of the configured list, and the rule then picks a reusable
    // level.
    const int index = _gameContext.currentPlayerDataEntity()->playerCurrentGameLevel().value;
    const engine::TemplateRef level =
        _gameContext.currentGameLevelEntity()->gameLevelsLoadRule().value->GetNextLevel(index);
    // The entity is created only after the rule has answered, so an exception from the rule leaves
    // nothing to undo.
    GameEntity& entity = _gameContext.CreateEntity();
    // The instance carries the name of the template's root, as authored.
    engine::SceneObject& instance = Platform::Scene().Instantiate(*level);
    LevelSchema* schema = instance.GetBehaviour<LevelSchema>();
    if (!schema) {
        // Both halves already exist by now, so both are removed before the throw. Otherwise a bare
        // entity and an unmanaged scene object would remain.
        entity.Destroy();
        Platform::Scene().Destroy(&instance);
        throw std::runtime_error(
            fmt::format("the level template {} has no LevelSchema at its root", level->file()));
    }
    // Ties the scene instance to its entity, last of all, once the schema is known to exist.
    schema->Init(entity);
}

GameLevelsGroupSystems::GameLevelsGroupSystems(Contexts& contexts) {
    Add<InitializeGameLevelsSystem>(contexts);
    // Added before StartLoadGameLevelSystem so that a completion raised there waits for the next
    // frame. In the opposite order the new level would be built in the frame that destroys the old
    // one.
    Add<CompleteLoadGameLevelSystem>(contexts);
    Add<StartLoadGameLevelSystem>(contexts);
}

}  // namespace Core::GameLevels
