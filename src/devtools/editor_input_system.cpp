/*
 * Turns key presses into changes on game and UI entities, once per Execute. Money is replaced
 * directly on the player's entity, waiting clients are flagged through a group fetched in the
 * constructor, and windows and payouts are requested by creating new entities.
 */
#include "devtools/editor_input_system.h"

#include "core/platform/services.h"
#include "devtools/console.h"
#include "engine/input/input.h"
#include "flow/player_data/money.h"

namespace Core::DeveloperMode {

using Lookup = GameComponentsLookup;

// Members are initialised in the order the header declares them, so _gameContext must stay above
// the two groups taken from it.
EditorInputSystem::EditorInputSystem(Contexts& contexts)
    : _gameContext(contexts.game()),
      _stateContext(contexts.state()),
      _uiContext(contexts.ui()),
      _waitingClients(_gameContext.GetGroup(
          GameMatcher::AllOf({Lookup::Client, Lookup::ClientStateWaitForItem}))),
      _workingPoints(_gameContext.GetGroup(
          GameMatcher::AllOf({Lookup::ServicePoint})
              .WithAnyOf({Lookup::ServicePointStateReadyToUse, Lookup::ServicePointStateClaimed,
                          Lookup::ServicePointStateOccupied}))) {
    (void)_stateContext;
}

void EditorInputSystem::Execute() {
    // Typing "console.fontSize 20" must not empty the money: the open console owns the keys.
    if (DeveloperConsole::Console::TakesKeyboard()) return;
    GameEntity* playerData = _gameContext.currentPlayerDataEntity();
    // Both components are checked here because the keys below read them without asking again.
    if (!playerData || !playerData->hasPlayerMoney() || !playerData->hasPlayerGameRoom()) return;

    const engine::Input& input = Platform::Input();
    if (input.keyDown("1")) AddMoney(*playerData, 100);
    if (input.keyDown("2")) AddMoney(*playerData, 500);
    if (input.keyDown("3")) AddMoney(*playerData, 1000);
    // Tested after the adding keys, so 0 wins when it is pressed in the same frame as one of them.
    if (input.keyDown("0")) playerData->ReplacePlayerMoney(0);
    if (input.keyDown("a")) {
        UiEntity& request = _uiContext.CreateEntity();
        request.isUIAssistantWindowOpen(true);
        request.AddUIAssistantWindowRoomIndex(playerData->playerGameRoom().value);
    }
    if (input.keyDown("s")) _uiContext.CreateEntity().isUIAssistantWindowClose(true);
    // Only D and C ask for shift; A and S act with or without it.
    const bool shift = input.key("left shift");
    if (shift && input.keyDown("d")) ServeWaitingClients(playerData->playerGameRoom().value);
    if (shift && input.keyDown("c")) PayAtWorkingPoints();
}

void EditorInputSystem::AddMoney(GameEntity& playerData, int amount) {
    playerData.ReplacePlayerMoney(PlayerData::AddMoney(playerData.playerMoney().value, amount));
}

void EditorInputSystem::ServeWaitingClients(int room) {
    for (ecs::Entity* member : _waitingClients.Members()) {
        auto& client = static_cast<GameEntity&>(*member);
        // The flag set here is not one of the components that _waitingClients matches on.
        if (client.roomIndex().value == room) client.isClientGotItem(true);
    }
}

// Unlike ServeWaitingClients this does not look at the room, so points in all rooms pay. Each
// spawner finds its point by the hash code it carries.
void EditorInputSystem::PayAtWorkingPoints() {
    for (ecs::Entity* member : _workingPoints.Members()) {
        auto& point = static_cast<GameEntity&>(*member);
        GameEntity& spawner = _gameContext.CreateEntity();
        spawner.isWadOfMoneySpawner(true);
        spawner.AddServicePointHash(point.hashCode().value);
    }
}

}  // namespace Core::DeveloperMode
