/*
 * Places the player in the saved room and times the label for picked-up money. Loading the world
 * moves the players to the room's point, and a change of the saved room copies its index to them
 * and asks for empty hands. For money, one system turns a pick-up into a deadline on the clock
 * since start, and another counts down to it each frame, then resets the amount and removes the
 * timer.
 */
#include "player/room/player_room_systems.h"

#include "core/platform/services.h"
#include "engine/time/clock.h"

namespace Game {

PlayerSetAtRoomPointSystem::PlayerSetAtRoomPointSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::WorldCompleteLoad().Added()),
      _gameContext(gameContext),
      _players(gameContext.GetGroup(GameMatcher::Player())),
      _rooms(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Room, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::RoomPlayerPoint}))) {}

void PlayerSetAtRoomPointSystem::Execute(ecs::Entities<GameEntity>) {
    const GameEntity* data = _gameContext.currentPlayerDataEntity();
    // Without a player data record, or with no room saved in it, the players keep their position
    // and room index.
    if (!data || !data->hasPlayerGameRoom()) return;
    const int room = data->playerGameRoom().value;
    for (ecs::Entity* roomEntity : _rooms.Members()) {
        const auto& candidate = static_cast<const GameEntity&>(*roomEntity);
        if (candidate.roomIndex().value != room) continue;
        const glm::vec3 point = candidate.roomPlayerPoint().value;
        for (ecs::Entity* entity : _players.Members()) {
            auto& player = static_cast<GameEntity&>(*entity);
            player.ReplacePosition(point);
            // The index is set together with the position, because the presence measures pick
            // their targets by it.
            player.ReplaceRoomIndex(room);
        }
        // The first room with the saved index settles the matter; further rooms are not looked at.
        return;
    }
}

PlayerRoomIndexReactSystem::PlayerRoomIndexReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::PlayerGameRoom().Added()),
      _players(gameContext.GetGroup(GameMatcher::Player())) {}

void PlayerRoomIndexReactSystem::Execute(ecs::Entities<GameEntity> records) {
    for (GameEntity& record : records) {
        // The filter checks which record this is but not that it still has its room, so that is
        // checked here before the value is read.
        if (!record.hasPlayerGameRoom()) continue;
        for (ecs::Entity* entity : _players.Members()) {
            auto& player = static_cast<GameEntity&>(*entity);
            player.ReplaceRoomIndex(record.playerGameRoom().value);
            // The new room is not compared with the old one, so hands are cleared even when the
            // index stays the same.
            player.isPlayerClearHands(true);
        }
    }
}

PlayerFirstPickUpMoneyReactSystem::PlayerFirstPickUpMoneyReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::PlayerPickUpMoney().Added()) {}

void PlayerFirstPickUpMoneyReactSystem::Execute(ecs::Entities<GameEntity> players) {
    const float now = Platform::Time().timeSinceStart();
    // The deadline is a moment, not a duration: a pick-up at 12 s with a label time of 2 s gives
    // 14, and another at 13 s moves it to 15.
    for (GameEntity& player : players)
        player.ReplacePlayerPickUpMoneyTimer(now + player.playerShowPickUpMoneyLabelTime().value);
}

PlayerPickUpMoneyObserverSystem::PlayerPickUpMoneyObserverSystem(GameContext& gameContext)
    : _players(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Player, GameComponentsLookup::PlayerPickUpMoney,
                              GameComponentsLookup::PlayerPickUpMoneyTimer}))) {}

void PlayerPickUpMoneyObserverSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _players.Members()) {
        auto& player = static_cast<GameEntity&>(*entity);
        // With no amount there is no label to time, so a timer left on such a player is not
        // counted down.
        if (player.playerPickUpMoney().value == 0) continue;
        const float deadline = player.playerPickUpMoneyTimer().value;
        player.ReplacePlayerPickUpMoneyFadeValue(deadline - now);
        if (deadline > now) continue;
        // The value just published can lie below zero when the frame ran past the deadline, so
        // listeners get an exact zero last.
        player.ReplacePlayerPickUpMoneyFadeValue(0.0f);
        // A zero amount fails the filter of the system that sets the deadline, so this reset does
        // not start the label again.
        player.ReplacePlayerPickUpMoney(0);
        player.RemovePlayerPickUpMoneyTimer();
    }
}

}  // namespace Game
