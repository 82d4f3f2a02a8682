/*
 * Keeps the cards of the hiring window in step with the records of the room it shows, and carries
 * out purchases made on them. A redraw flag on a card makes its system look up the matching record
 * and write price and state to the card; a change of the player's money then moves cards between
 * Locked and OnSale. A purchase request goes through PayFor, marks the record bought, and raises
 * the redraw flag again. A staff purchase also creates a request entity for the new assistant. The
 * flags are lowered as they are handled.
 */
#include "assistants/card_systems.h"

#include "assistants/window_systems.h"

namespace UI {
namespace {

using State = UIAssistantWindowElementState;

// Reads as 0 until there is a player with money, so cards with a price show as Locked until then.
int Money(GameContext& gameContext) {
    GameEntity* player = gameContext.currentPlayerDataEntity();
    return player && player->hasPlayerMoney() ? player->playerMoney().value : 0;
}

bool IsLadderLevel(const GameEntity& level) {
    return level.isAssistantSpeedUpgrade() || level.isAssistantCapacityUpgrade() ||
           level.isAssistantChargeSpeedUpgrade() || level.isAssistantMagnetUpgrade();
}

// A price equal to the money is affordable: cost 50 with money 50 is OnSale, with 49 it is Locked.
State OfferAt(int cost, int money) {
    return cost > money ? State::Locked : State::OnSale;
}

// A card on sale whose price the money covers is paid for: the price is taken and the money
// saved with the record bought in the same frame, so that no moment stores one without the other.
bool PayFor(GameContext& gameContext, const UiEntity& card) {
    // Purchased, Disabled and Locked cards stop here, so a repeated request on a staff card
    // already bought costs nothing.
    if (card.uIAssistantWindowElementState().value != State::OnSale) return false;
    const int money = Money(gameContext);
    const int cost = card.uIAssistantWindowElementCost().value;
    // The card's state may be older than the money, as several cards can be paid for in one pass.
    // With 100 to spend and two cards at 60, both are OnSale, but the first leaves 40 and the
    // second is refused at 40 - 60 = -20.
    if (money - cost < 0) return false;
    GameEntity* player = gameContext.currentPlayerDataEntity();
    player->ReplacePlayerMoney(money - cost);
    player->systemTriggerSaveData(true);
    return true;
}

// The on-sale flag is deliberately not part of the match: a purchase has to find the next level
// while it is still off sale, so users of the group test the flag themselves.
ecs::Group& UpgradeLevels(GameContext& gameContext) {
    return gameContext.GetGroup(GameMatcher::AllOf(
        {GameComponentsLookup::RoomIndex, GameComponentsLookup::AssistantUpgradeType,
         GameComponentsLookup::AssistantUpgradeLevel, GameComponentsLookup::AssistantUpgradeValue,
         GameComponentsLookup::AssistantUpgradeCost}));
}

}  // namespace

// Execute reads a tier's cost and purchased value without asking whether they exist, so both must
// stay in this match.
RedrawStuffElementsReactSystem::RedrawStuffElementsReactSystem(UiContext& uiContext,
                                                               GameContext& gameContext)
    : ReactiveSystem(uiContext, UiMatcher::UIAssistantWindowRedrawStaffElements().Added()),
      _uiContext(uiContext),
      _gameContext(gameContext),
      _tiers(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::AssistantParameter, GameComponentsLookup::RoomIndex,
           GameComponentsLookup::AssistantParameterIndex,
           GameComponentsLookup::AssistantParameterCost,
           GameComponentsLookup::AssistantParameterSpeed,
           GameComponentsLookup::AssistantParameterCapacity,
           GameComponentsLookup::AssistantParameterChargeSpeed,
           GameComponentsLookup::AssistantPurchased}))),
      _upgradeTabs(uiContext.GetGroup(UiMatcher::UIAssistantWindowUpgradeTab())) {}

void RedrawStuffElementsReactSystem::Execute(ecs::Entities<UiEntity> cards) {
    const int money = Money(_gameContext);
    const int room = ShownRoom(_uiContext);
    bool anyBought = false;
    for (UiEntity& card : cards) {
        // Lowered first, so that raising it later counts as an addition and triggers this system
        // again.
        card.isUIAssistantWindowRedrawStaffElements(false);
        const int index = card.uIAssistantWindowElementIndex().value;
        GameEntity* tier = nullptr;
        for (ecs::Entity* entity : _tiers.Members()) {
            auto& candidate = static_cast<GameEntity&>(*entity);
            // An index is matched together with the shown room, as tiers of different rooms share
            // the group.
            if (candidate.roomIndex().value == room &&
                candidate.assistantParameterIndex().value == index) {
                tier = &candidate;
                break;
            }
        }
        if (!tier) {
            // The room has no tier for this card. Its old price stays on it, but the Disabled
            // state keeps it from being bought or repriced by a money change.
            card.ReplaceUIAssistantWindowElementState(State::Disabled);
        } else if (tier->assistantPurchased().value) {
            card.ReplaceUIAssistantWindowElementState(State::Purchased);
            anyBought = true;
        } else {
            const int cost = tier->assistantParameterCost().value;
            // PayFor charges the price written on the card, not the tier's, so the two must agree
            // before the card goes on sale.
            card.ReplaceUIAssistantWindowElementCost(cost);
            card.ReplaceUIAssistantWindowElementState(OfferAt(cost, money));
        }
    }
    // Decided from the cards of this pass alone: one bought tier among them brings the upgrade
    // tabs out of hiding, and none hides them. After a purchase the pass may hold just the card
    // bought, which is enough to show them.
    for (ecs::Entity* tab : _upgradeTabs.Members())
        static_cast<UiEntity&>(*tab).ReplaceUIAssistantWindowTabState(
            anyBought ? TabState::Deactivate : TabState::Hide);
}

RedrawUpgradeElementsReactSystem::RedrawUpgradeElementsReactSystem(UiContext& uiContext,
                                                                   GameContext& gameContext)
    : ReactiveSystem(uiContext, UiMatcher::UIAssistantWindowRedrawUpgradeElements().Added()),
      _uiContext(uiContext),
      _gameContext(gameContext),
      _levels(UpgradeLevels(gameContext)) {}

void RedrawUpgradeElementsReactSystem::Execute(ecs::Entities<UiEntity> cards) {
    const int money = Money(_gameContext);
    const int room = ShownRoom(_uiContext);
    for (UiEntity& card : cards) {
        card.isUIAssistantWindowRedrawUpgradeElements(false);
        if (!card.hasUIAssistantWindowUpgradeElementType()) continue;
        const Game::UpgradeType type = card.uIAssistantWindowUpgradeElementType().value;
        GameEntity* level = nullptr;
        for (ecs::Entity* entity : _levels.Members()) {
            auto& candidate = static_cast<GameEntity&>(*entity);
            // The first match is taken, which relies on each type having at most one level on sale
            // in a room. The purchase system keeps it so by taking one level off sale as it puts
            // the next on.
            if (candidate.roomIndex().value == room &&
                candidate.assistantUpgradeType().value == type &&
                candidate.isAssistantUpgradeOnSale()) {
                level = &candidate;
                break;
            }
        }
        // No level on sale is how a finished ladder looks once its top level is bought. The
        // Purchased state makes PayFor refuse the card.
        if (!level) {
            card.ReplaceUIAssistantWindowUpgradeMax(true);
            card.ReplaceUIAssistantWindowElementState(State::Purchased);
            continue;
        }
        const int cost = level->assistantUpgradeCost().value;
        card.ReplaceUIAssistantWindowElementCost(cost);
        // The card shows one more than the stored level: a level stored as 2 appears as 3.
        card.ReplaceUIAssistantWindowUpgradeNextValue(
            float(level->assistantUpgradeLevel().value + 1));
        // Clears what an earlier redraw may have left when this card had no level on sale.
        card.ReplaceUIAssistantWindowUpgradeMax(false);
        card.ReplaceUIAssistantWindowElementState(OfferAt(cost, money));
    }
}

AssistantWindowOnSaleElementsReactSystem::AssistantWindowOnSaleElementsReactSystem(
    GameContext& gameContext, UiContext& uiContext)
    : ReactiveSystem(gameContext, GameMatcher::PlayerMoney().Added()),
      _cards(uiContext.GetGroup(
          UiMatcher::AllOf({UiComponentsLookup::UIAssistantWindowElementState,
                            UiComponentsLookup::UIAssistantWindowElementCost}))) {}

// PayFor changes the money too, so buying one card can lock the others: if money falls from 100 to
// 40, a card at 80 goes from OnSale to Locked.
void AssistantWindowOnSaleElementsReactSystem::Execute(ecs::Entities<GameEntity> players) {
    for (GameEntity& player : players) {
        const int money = player.playerMoney().value;
        for (ecs::Entity* entity : _cards.Members()) {
            auto& card = static_cast<UiEntity&>(*entity);
            // The group matches any element with a state and a cost, so other kinds are left out
            // here.
            if (!card.isUIAssistantWindowStaffElement() &&
                !card.isUIAssistantWindowUpgradeElement())
                continue;
            const State state = card.uIAssistantWindowElementState().value;
            // Purchased and Disabled do not depend on money and must survive its changes.
            if (state != State::Locked && state != State::OnSale) continue;
            card.ReplaceUIAssistantWindowElementState(
                OfferAt(card.uIAssistantWindowElementCost().value, money));
        }
    }
}

AssistantWindowStaffElementRequestPurchaseReactSystem::
    AssistantWindowStaffElementRequestPurchaseReactSystem(UiContext& uiContext,
                                                          GameContext& gameContext)
    : ReactiveSystem(uiContext, UiMatcher::UIAssistantWindowElementRequestPurchase().Added()),
      _uiContext(uiContext),
      _gameContext(gameContext),
      _tiers(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::AssistantParameter, GameComponentsLookup::RoomIndex,
           GameComponentsLookup::AssistantParameterIndex}))) {}

void AssistantWindowStaffElementRequestPurchaseReactSystem::Execute(ecs::Entities<UiEntity> cards) {
    for (UiEntity& card : cards) {
        // Lowered even if the payment is then refused, so that the next request on this card is
        // noticed.
        card.isUIAssistantWindowElementRequestPurchase(false);
        if (!PayFor(_gameContext, card)) continue;
        // Set at once rather than left to the redraw, so another request before then is turned
        // away by PayFor.
        card.ReplaceUIAssistantWindowElementState(State::Purchased);
        const int room = ShownRoom(_uiContext);
        const int index = card.uIAssistantWindowElementIndex().value;
        for (ecs::Entity* entity : _tiers.Members()) {
            auto& tier = static_cast<GameEntity&>(*entity);
            if (tier.roomIndex().value != room || tier.assistantParameterIndex().value != index)
                continue;
            // The tier is marked before the redraw flag goes up, because the redraw takes the
            // card's state from the tier and would otherwise offer it again.
            tier.ReplaceAssistantPurchased(true);
            tier.systemTriggerSaveData(true);
            break;
        }
        card.isUIAssistantWindowRedrawStaffElements(true);
        // The hiring itself happens elsewhere: this entity only says which tier was bought and in
        // which room.
        GameEntity& request = _gameContext.CreateEntity();
        request.isRequestNewAssistant(true);
        request.AddRoomIndex(room);
        request.AddAssistantParameterIndex(index);
    }
}

AssistantWindowUpgradeElementRequestPurchaseReactSystem::
    AssistantWindowUpgradeElementRequestPurchaseReactSystem(UiContext& uiContext,
                                                            GameContext& gameContext)
    : ReactiveSystem(uiContext, UiMatcher::UIAssistantWindowElementRequestPurchase().Added()),
      _uiContext(uiContext),
      _gameContext(gameContext),
      _levels(UpgradeLevels(gameContext)) {}

void AssistantWindowUpgradeElementRequestPurchaseReactSystem::Execute(
    ecs::Entities<UiEntity> cards) {
    for (UiEntity& card : cards) {
        card.isUIAssistantWindowElementRequestPurchase(false);
        if (!PayFor(_gameContext, card)) continue;
        const int room = ShownRoom(_uiContext);
        const Game::UpgradeType type = card.uIAssistantWindowUpgradeElementType().value;
        // The levels are walked in a copy of the group, so changes made to them inside the loops
        // cannot disturb the walk. The inner search uses the same copy.
        _levels.GetEntities(_buffer);
        for (ecs::Entity* entity : _buffer) {
            auto& level = static_cast<GameEntity&>(*entity);
            if (!IsLadderLevel(level)) continue;
            if (level.roomIndex().value != room || !level.isAssistantUpgradeOnSale() ||
                level.assistantUpgradeType().value != type)
                continue;
            level.isAssistantUpgradeOnSale(false);
            level.ReplaceAssistantUpgradePurchased(true);
            level.systemTriggerSaveData(true);
            // Levels are found by number, not by their place in the list. Buying level 2 puts
            // level 3 on sale; after the top level nothing matches, and the redraw shows the card
            // as complete.
            const int next = level.assistantUpgradeLevel().value + 1;
            for (ecs::Entity* other : _buffer) {
                auto& candidate = static_cast<GameEntity&>(*other);
                if (IsLadderLevel(candidate) && candidate.roomIndex().value == room &&
                    candidate.assistantUpgradeType().value == type &&
                    candidate.assistantUpgradeLevel().value == next) {
                    candidate.isAssistantUpgradeOnSale(true);
                    break;
                }
            }
            // One payment buys one level. Without this break the loop could go on to the level
            // just put on sale and mark it bought as well.
            break;
        }
        // The redraw picks up the level now on sale and gives the card its new price, shown level
        // and state.
        card.isUIAssistantWindowRedrawUpgradeElements(true);
    }
}

}  // namespace UI
