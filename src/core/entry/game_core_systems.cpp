/*
 * Builds the system lists that make up the game and writes out waiting saves when a run is
 * interrupted. The root list fetches the shared configuration, adds the service, input and
 * start-up groups, then the gameplay loop, and closes with the generated event and cleanup
 * systems. During construction it keeps two pointers, to the storage group and to the player's
 * data entity, and WritePendingSaves works through both, outside the normal frame step.
 */
#include "core/entry/game_core_systems.h"

#include "assistants/assistant_systems.h"
#include "clients/client_systems.h"
#include "core/configs/configs_catalogs_manager.h"
#include "devtools/editor_input_system.h"
#include "economy/economy_checks.h"
#include "economy/hand_money_systems.h"
#include "flow/app_states/state_transition_systems.h"
#include "flow/data_storage/data_storage_systems.h"
#include "flow/hud/hud_systems.h"
#include "flow/input/input_systems.h"
#include "flow/levels/game_levels_systems.h"
#include "flow/player_data/player_data_systems.h"
#include "flow/startup/startup_systems.h"
#include "generated/game_cleanup_systems.h"
#include "generated/game_event_systems.h"
#include "generated/input_cleanup_systems.h"
#include "generated/input_event_systems.h"
#include "generated/state_cleanup_systems.h"
#include "generated/state_event_systems.h"
#include "generated/ui_cleanup_systems.h"
#include "generated/ui_event_systems.h"
#include "player/game_pad/game_pad_systems.h"
#include "player/player_systems.h"
#include "services/advertisement/advertisement_systems.h"
#include "services/analytics/analytic_group_systems.h"
#include "services/audio/audio_group_systems.h"
#include "world/game_camera.h"
#include "world/point_purchase.h"
#include "world/world_loading_systems.h"

namespace Game {

GameLoopSystems::GameLoopSystems(GameContext& gameContext, InputContext& inputContext,
                                 StateContext& stateContext, UiContext& uiContext,
                                 const GameConfig& gameConfig) {
    CheckMoneyAndItemSettings(gameConfig);
    Add<PlayerSystems>(gameContext, inputContext, gameConfig);
    Add<AssistantSystems>(gameContext, gameConfig);
    Add<ClientSystems>(gameContext, gameConfig);
    Add<GameCameraSystems>(gameContext);
    Add<GamePadInput::GamePadSystems>(gameContext, inputContext, stateContext, uiContext);
    Add<WorldSystems>(gameContext, gameConfig, stateContext, uiContext);
    // Read once: switching the mode needs a new loop.
    if (gameConfig.UseFakeMoneyCollectSystem())
        Add<FakeMoneyCollectSystems>(gameContext, gameConfig);
    Add<UI::UISystems>(uiContext, gameContext, stateContext, gameConfig);
    Add<PlayerMoneySaveBufferTimeUpdateSystem>(gameContext, gameConfig);
    Add<PlayerMoneySaveOnDelayBufferEndSystem>(gameContext);
}

}  // namespace Game

namespace Core {

GameCoreSystems::GameCoreSystems(Contexts& contexts) {
    // This pointer is released when the constructor returns, while the groups receive the
    // configuration by reference. A group that keeps the reference needs another owner to hold the
    // configuration for as long.
    const std::shared_ptr<GameConfig> gameConfig =
        Configs::ConfigsCatalogsManager::GetConfig<GameConfig>();
    Add<Advertisement::AdvertisementsGroupSystems>(contexts);
    Add<Analytics::AnalyticGroupSystems>(contexts);
    Add<DeveloperMode::EditorInputSystem>(contexts);
    // The address is kept because WritePendingSaves must reach this one group directly. The
    // pointer is borrowed and is not deleted here.
    _dataStorage = &Add<DataStorage::DataStorageGroupSystems>(contexts);
    Add<Input::InputGroupSystems>(contexts);
    Add<AudioService::AudioGroupSystems>(contexts);
    Add<ApplicationStart::InitializeGameSystem>(contexts.game(), contexts.state());
    Add<ApplicationStart::InitializeUiElementSystem>(contexts);
    Add<PlayerData::PlayerDataGroupSystems>(contexts.game(), *gameConfig);
    Add<ApplicationStates::GameStateTransitionGroupSystems>(contexts);
    Add<GameLevels::GameLevelsGroupSystems>(contexts);
    Add<Game::GameLoopSystems>(contexts.game(), contexts.input(), contexts.state(), contexts.ui(),
                               *gameConfig);
    // Event systems stand after the gameplay groups and ahead of the cleanup systems. A cleanup
    // moved before them could take a component away before its listeners have heard of it.
    Add<GameEventSystems>(contexts);
    Add<StateEventSystems>(contexts);
    Add<InputEventSystems>(contexts);
    Add<UiEventSystems>(contexts);
    Add<GameCleanupSystems>(contexts);
    Add<StateCleanupSystems>(contexts);
    Add<InputCleanupSystems>(contexts);
    Add<UiCleanupSystems>(contexts);
    // Looked up once, after the groups have been constructed. The result may be null, so its user
    // tests it first.
    _playerData = contexts.game().currentPlayerDataEntity();
}

// The order matters: the first two steps put forward data to be saved, and the storage group
// writes last. With storage first, that data would wait for a later frame, which may not come when
// the game is quitting.
void GameCoreSystems::WritePendingSaves() {
    // A purchase still running stores its price with the money paid so far.
    Game::SavePurchasesInProgress(Contexts::sharedInstance().game());
    // A money save still waiting for its deadline is due now.
    if (_playerData && _playerData->isEnabled() && _playerData->hasDelay() &&
        _playerData->hasDataKey()) {
        // Left in place, the old deadline could still run out and ask for the same save again. An
        // entity without a delay has no money save waiting, so it is left alone.
        _playerData->RemoveDelay();
        _playerData->systemTriggerSaveData(true);
    }
    _dataStorage->WritePendingSaves();
}

}  // namespace Core
