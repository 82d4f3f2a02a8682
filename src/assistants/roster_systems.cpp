/*
 * Brings the bought tiers and upgrade levels back into play after loading, and applies later
 * purchases to assistants already at work. Load results count the tier counters down, and the
 * destruction of a counter triggers the completion system. That system creates hire requests,
 * which RequestNewAssistantReactSystem consumes, and sets the sale flags. The purchase system
 * stands apart from this chain and changes the assistants directly.
 */
#include "assistants/roster_systems.h"

#include <map>

#include <fmt/format.h>

#include "engine/log/log.h"

namespace Game {

// A failed load counts just like a successful one; otherwise a single failure would leave a
// counter standing and hold back the completion step.
AssistantParametersLoadingDataCounterReactSystem::AssistantParametersLoadingDataCounterReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, {GameMatcher::LoadingDataSuccessful().Added(),
                                   GameMatcher::LoadingDataFailed().Added()}),
      _counters(gameContext.GetGroup(GameMatcher::AssistantParametersCount())) {}

// With counters of 2 and 3, the first tier leaves 1 and 2. The second tier destroys the first
// counter and stops there, so the other stays at 2.
void AssistantParametersLoadingDataCounterReactSystem::Execute(ecs::Entities<GameEntity> tiers) {
    for (GameEntity& tier : tiers) {
        (void)tier;
        for (ecs::Entity* entity : _counters.Members()) {
            auto& counter = static_cast<GameEntity&>(*entity);
            const int left = counter.assistantParametersCount().value - 1;
            // A counter that already stands at 1 or less is destroyed by the next tier, so a value
            // of 0 is never stored here.
            if (left > 0) {
                counter.ReplaceAssistantParametersCount(left);
                continue;
            }
            counter.Destroy();
            break;
        }
    }
}

AssistantParametersLoadingDataCompleteReactSystem::
    AssistantParametersLoadingDataCompleteReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::AssistantParametersCount().Removed()),
      _gameContext(gameContext),
      _tiers(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::AssistantParameter, GameComponentsLookup::RoomIndex,
           GameComponentsLookup::AssistantParameterIndex}))),
      _levels(gameContext.GetGroup(GameMatcher::AssistantUpgradePurchased())) {}

// The destroyed counters themselves are ignored: however many arrive in one call, the tiers and
// levels are gone through once.
void AssistantParametersLoadingDataCompleteReactSystem::Execute(ecs::Entities<GameEntity>) {
    for (ecs::Entity* entity : _tiers.Members()) {
        auto& tier = static_cast<GameEntity&>(*entity);
        // The group doesn't require the purchase component, so its presence is checked before its
        // value is read.
        if (!tier.hasAssistantPurchased() || !tier.assistantPurchased().value) continue;
        GameEntity& request = _gameContext.CreateEntity();
        request.isRequestNewAssistant(true);
        // Hiring's Filter demands both the room and the tier index; without either, the request
        // would be passed over.
        request.AddRoomIndex(tier.roomIndex().value);
        request.AddAssistantParameterIndex(tier.assistantParameterIndex().value);
    }
    for (ecs::Entity* entity : _levels.Members()) {
        auto& level = static_cast<GameEntity&>(*entity);
        // The flag is written both ways, so a bought level also loses a sale flag it may have had.
        level.isAssistantUpgradeOnSale(!level.assistantUpgradePurchased().value);
    }
    WarnOfRosters();
}

// Only logs; tiers, levels and cards are left as they are. The cards live in the UI context, which
// this system doesn't hold, so it goes through the shared contexts.
void AssistantParametersLoadingDataCompleteReactSystem::WarnOfRosters() const {
    std::vector<ecs::Entity*> cards;
    Contexts::sharedInstance()
        .ui()
        .GetGroup(UiMatcher::UIAssistantWindowStaffElement())
        .GetEntities(cards);
    // An ordered map, so the warnings about missing cards come in ascending order of room.
    std::map<int, int> tiersOfRoom;
    for (ecs::Entity* entity : _tiers.Members()) {
        auto& tier = static_cast<GameEntity&>(*entity);
        const int room = tier.roomIndex().value;
        ++tiersOfRoom[room];
        if (tier.hasAssistantParameterCapacity() &&
            tier.assistantParameterCapacity().value > kMostStackedItems)
            engine::LogWarning(
                fmt::format("Room {}: assistant tier {} carries {} items; hands stack at most {}",
                            room, tier.assistantParameterIndex().value,
                            tier.assistantParameterCapacity().value, kMostStackedItems));
    }
    // Five tiers with four cards give a warning, while four with four give none.
    for (const auto& [room, count] : tiersOfRoom)
        if (count > int(cards.size()))
            engine::LogWarning(fmt::format(
                "Room {}: {} assistant tiers, but the staff window has {} cards; the rest can't "
                "be hired",
                room, count, cards.size()));
    // The value is cut to a whole number before the comparison, as it is when applied: 16.9 counts
    // as 16 and passes, 17 is reported.
    for (ecs::Entity* entity : _levels.Members()) {
        auto& level = static_cast<GameEntity&>(*entity);
        if (level.isAssistantCapacityUpgrade() && level.hasAssistantUpgradeValue() &&
            int(level.assistantUpgradeValue().value) > kMostStackedItems)
            engine::LogWarning(
                fmt::format("Room {}: capacity level {} gives {} items; hands stack at most {}",
                            level.roomIndex().value, level.assistantUpgradeLevel().value,
                            int(level.assistantUpgradeValue().value), kMostStackedItems));
    }
}

AssistantUpgradePurchasedReactSystem::AssistantUpgradePurchasedReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::AssistantUpgradePurchased().Added()),
      _assistants(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Assistant, GameComponentsLookup::RoomIndex}))) {
}

// Reaches only assistants that exist now; those hired later get their upgrades through
// GetAssistantUpgrades.
void AssistantUpgradePurchasedReactSystem::Execute(ecs::Entities<GameEntity> levels) {
    for (GameEntity& level : levels) {
        // The component is also set with the value false for levels not bought, and Filter lets
        // everything through, so the purchase is checked here.
        if (!level.hasAssistantUpgradePurchased() || !level.assistantUpgradePurchased().value)
            continue;
        const int room = level.roomIndex().value;
        const float value = level.assistantUpgradeValue().value;
        for (ecs::Entity* entity : _assistants.Members()) {
            auto& assistant = static_cast<GameEntity&>(*entity);
            if (assistant.roomIndex().value != room) continue;
            // One level changes one parameter: the first kind flag that matches decides. The value
            // replaces the old one, so a speed of 3 and a level of 4 give 4, not 7.
            if (level.isAssistantSpeedUpgrade())
                assistant.ReplaceMaxMoveSpeed(value);
            else if (level.isAssistantCapacityUpgrade())
                assistant.ReplaceItemsStackMax(int(value));
            else if (level.isAssistantChargeSpeedUpgrade())
                assistant.ReplaceTimeToPickupItem(value);
            else if (level.isAssistantMagnetUpgrade())
                assistant.ReplaceAssistantMoneyMagnet(value);
        }
    }
}

}  // namespace Game
