/*
 * Takes the player data entity from creation to a loaded record, and turns money changes into
 * delayed saves. A flag on the entity asks for the load, and the outcome comes back as another
 * flag. A failure is answered with starting values and then reported as a success, so the
 * reactions to a successful load run on both paths. Money saving goes through the Delay component,
 * which one system sets on a change and another removes when it falls due.
 */
#include "flow/player_data/player_data_systems.h"

#include "core/platform/services.h"
#include "engine/time/clock.h"

namespace Core::PlayerData {

// Making the entity here and not in Initialize lets code that fetches it at start find it,
// whatever the order of the Initialize calls.
PlayerDataInitializeSystem::PlayerDataInitializeSystem(GameContext& gameContext)
    : _gameContext(gameContext) {
    _gameContext.isStaticCurrentPlayerData(true);
}

void PlayerDataInitializeSystem::Initialize() {
    GameEntity& playerData = *_gameContext.currentPlayerDataEntity();
    // The key goes on before the load is triggered, as it names the record to look for.
    playerData.AddDataKey(GameConfig::PlayerDataKey);
    playerData.systemTriggerLoadData(true);
}

PlayerDataLoadFailedSystem::PlayerDataLoadFailedSystem(GameContext& gameContext,
                                                       const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::LoadingDataFailed().Added()),
      _playerInitialCapital(gameConfig.PlayerInitialCapital()) {}

void PlayerDataLoadFailedSystem::Execute(ecs::Entities<GameEntity> entities) {
    for (GameEntity& playerData : entities) {
        playerData.ReplacePlayerMoney(_playerInitialCapital);
        playerData.ReplacePlayerCurrentScore(0);
        playerData.ReplacePlayerTotalScore(0);
        playerData.ReplacePlayerGameRoom(0);
        playerData.ReplacePlayerCurrentGameLevel(0);
        playerData.ReplacePlayerGameLevelCount(0);
        playerData.ReplacePlayerGameLevelLoop(1);
        playerData.ReplacePlayerGameLevelProgress(0.0f);
        playerData.systemTriggerSaveData(true);
        // Raising the success flag sends a new player through the same reactions as a loaded one.
        // The completing system then finds its five values present and asks for no second save.
        playerData.systemTriggerLoadingDataSuccessful(true);
    }
}

PlayerDataCompleteMissingValuesSystem::PlayerDataCompleteMissingValuesSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::LoadingDataSuccessful().Added()),
      _playerInitialCapital(gameConfig.PlayerInitialCapital()) {}

void PlayerDataCompleteMissingValuesSystem::Execute(ecs::Entities<GameEntity> entities) {
    for (GameEntity& playerData : entities) {
        bool completed = false;
        // Presence counts, not the amount: a record with money 0 keeps its 0, and only an absent
        // value is added and noted.
        auto complete = [&completed](bool present, auto add) {
            if (present) return;
            add();
            completed = true;
        };
        complete(playerData.hasPlayerMoney(),
                 [&] { playerData.AddPlayerMoney(_playerInitialCapital); });
        complete(playerData.hasPlayerTotalScore(), [&] { playerData.AddPlayerTotalScore(0); });
        complete(playerData.hasPlayerGameRoom(), [&] { playerData.AddPlayerGameRoom(0); });
        complete(playerData.hasPlayerCurrentGameLevel(),
                 [&] { playerData.AddPlayerCurrentGameLevel(0); });
        complete(playerData.hasPlayerGameLevelCount(),
                 [&] { playerData.AddPlayerGameLevelCount(0); });
        // One save covers all the values added; a complete record is not written back.
        if (completed) playerData.systemTriggerSaveData(true);
    }
}

PlayerDataGroupSystems::PlayerDataGroupSystems(GameContext& gameContext,
                                               const GameConfig& gameConfig) {
    Add<PlayerDataInitializeSystem>(gameContext);
    Add<PlayerDataLoadFailedSystem>(gameContext, gameConfig);
    Add<PlayerDataCompleteMissingValuesSystem>(gameContext, gameConfig);
}

PlayerDataLoadCompleteSystem::PlayerDataLoadCompleteSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), GameMatcher::LoadingDataSuccessful().Added()),
      _context(contexts) {}

void PlayerDataLoadCompleteSystem::Execute(ecs::Entities<GameEntity>) {
    _context.state().appStateEntity()->transitionMainMenu(true);
    GameEntity& playerData = *_context.game().currentPlayerDataEntity();
    // Loop and progress are not among the values completed above, so they are set here on each
    // load.
    playerData.ReplacePlayerGameLevelLoop(1);
    playerData.ReplacePlayerGameLevelProgress(0.0f);
}

}  // namespace Core::PlayerData

namespace Game {

PlayerMoneySaveBufferTimeUpdateSystem::PlayerMoneySaveBufferTimeUpdateSystem(
    GameContext& gameContext, const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::PlayerMoney().Added()),
      _saveDataDelay(gameConfig.PlayerSaveDataDelay()) {}

void PlayerMoneySaveBufferTimeUpdateSystem::Execute(ecs::Entities<GameEntity> entities) {
    const float now = Platform::Time().timeSinceStart();
    // The deadline is an absolute time. With a delay of 2 s, changes at 10 s and 11 s set it to 12
    // and then 13, so both go into one save.
    for (GameEntity& playerData : entities) playerData.ReplaceDelay(now + _saveDataDelay);
}

PlayerMoneySaveOnDelayBufferEndSystem::PlayerMoneySaveOnDelayBufferEndSystem(
    GameContext& gameContext)
    : _playerDataGroup(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::CurrentPlayerData,
                              GameComponentsLookup::PlayerMoney, GameComponentsLookup::Delay}))) {}

void PlayerMoneySaveOnDelayBufferEndSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _playerDataGroup.Members()) {
        auto& playerData = static_cast<GameEntity&>(*entity);
        if (now < playerData.delay().value) continue;
        // Without Delay the entity no longer matches the group, so the save is asked for once,
        // until the next money change sets a new deadline.
        playerData.RemoveDelay();
        playerData.systemTriggerSaveData(true);
    }
}

GameLoadPlayerDataCompleteReactSystem::GameLoadPlayerDataCompleteReactSystem(
    GameContext& gameContext, LevelContext& levelContext)
    : ReactiveSystem(gameContext, GameMatcher::LoadingDataSuccessful().Added()),
      _levelContext(levelContext) {}

void GameLoadPlayerDataCompleteReactSystem::Execute(ecs::Entities<GameEntity>) {
    _levelContext.CreateEntity().eventLoadNextGameLevel(true);
}

}  // namespace Game
