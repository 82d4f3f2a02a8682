/*
 * Marks the targets whose ground box holds the player. The base class does all the work in
 * Execute: it takes each player's position, walks one group of targets and sets or clears a flag
 * on them. The derived classes supply just the matcher, the room offset and the state test. They
 * keep no state between frames, so the flag on the target is the sole result.
 */
#include "player/presence/player_presence_systems.h"

#include "player/entity_position.h"

namespace Game {

PlayerDistanceToTargetMeasureSystem::PlayerDistanceToTargetMeasureSystem(
    GameContext& gameContext, const ecs::Matcher& targets, int roomOffset)
    : _players(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Player, GameComponentsLookup::RoomIndex}))),
      _targets(gameContext.GetGroup(targets)),
      _roomOffset(roomOffset) {}

void PlayerDistanceToTargetMeasureSystem::Execute() {
    for (ecs::Entity* entity : _players.Members()) {
        auto& player = static_cast<GameEntity&>(*entity);
        const std::optional<glm::vec3> feet = WorldPosition(player);
        // A player without a world position is not measured, so the flags stay as they were and
        // are not cleared.
        if (!feet) continue;
        const int room = player.roomIndex().value + _roomOffset;
        for (ecs::Entity* targetEntity : _targets.Members()) {
            auto& target = static_cast<GameEntity&>(*targetEntity);
            if (target.roomIndex().value != room || !PassesStateTest(target)) continue;
            // The matchers for service point groups and rooms do not ask for Bounds, so a target
            // may arrive here without a box. It is skipped with its flag untouched.
            if (!target.hasBounds()) continue;
            const bool inside = target.bounds().value.ContainsOnGround(*feet);
            // Writes the flag just when the answer differs from it, so standing still inside a box
            // sets nothing again. None of the matchers names this flag, so the write does not
            // alter the group being walked.
            if (inside != target.isPlayerInsideDetectionArea())
                target.isPlayerInsideDetectionArea(inside);
        }
    }
}

PlayerDistanceToServicePointOnSaleMeasureSystem::PlayerDistanceToServicePointOnSaleMeasureSystem(
    GameContext& gameContext)
    : PlayerDistanceToTargetMeasureSystem(
          gameContext,
          GameMatcher::AllOf({GameComponentsLookup::ServicePoint, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::ServicePointState,
                              GameComponentsLookup::Bounds}),
          0) {}

bool PlayerDistanceToServicePointOnSaleMeasureSystem::PassesStateTest(
    const GameEntity& point) const {
    return point.servicePointState().value == ServicePointState::OnSale;
}

PlayerDistanceToServicePointsGroupOnSaleMeasureSystem::
    PlayerDistanceToServicePointsGroupOnSaleMeasureSystem(GameContext& gameContext)
    : PlayerDistanceToTargetMeasureSystem(
          gameContext,
          GameMatcher::AllOf({GameComponentsLookup::ServicePointsGroup,
                              GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::ServicePointsGroupState}),
          0) {}

bool PlayerDistanceToServicePointsGroupOnSaleMeasureSystem::PassesStateTest(
    const GameEntity& group) const {
    return group.servicePointsGroupState().value == ServicePointsGroupState::OnSale;
}

// The offset of 1 points the measure at the room after the player's: with the player in room 2,
// the room with index 3 is tested, and it counts while its state is OnSale. In the last room no
// index matches and nothing is flagged.
PlayerDistanceToRoomOnSaleMeasureSystem::PlayerDistanceToRoomOnSaleMeasureSystem(
    GameContext& gameContext)
    : PlayerDistanceToTargetMeasureSystem(
          gameContext,
          GameMatcher::AllOf({GameComponentsLookup::Room, GameComponentsLookup::RoomIndex,
                              GameComponentsLookup::RoomState}),
          1) {}

bool PlayerDistanceToRoomOnSaleMeasureSystem::PassesStateTest(const GameEntity& room) const {
    return room.roomState().value == RoomState::OnSale;
}

// Bounds is part of this matcher, so a desk joins the group once it has a box.
PlayerDistanceToAssistantHiringDeskMeasureSystem::PlayerDistanceToAssistantHiringDeskMeasureSystem(
    GameContext& gameContext)
    : PlayerDistanceToTargetMeasureSystem(
          gameContext,
          GameMatcher::AllOf({GameComponentsLookup::AssistantHiringDesk,
                              GameComponentsLookup::RoomIndex, GameComponentsLookup::Bounds}),
          0) {}

}  // namespace Game
