#pragma once
// The staff window's cards: drawing them for the room shown, keeping their affordability with
// the player's money, and buying what they offer.

#include <vector>

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace UI {

// Each staff card shows the shown room's tier of its index: hidden without one, bought, or on
// offer at its price. The upgrade tab shows (unselected) once one of them is bought.
class RedrawStuffElementsReactSystem final : public ecs::ReactiveSystem<UiEntity> {
public:
    RedrawStuffElementsReactSystem(UiContext& uiContext, GameContext& gameContext);

private:
    bool Filter(const UiEntity&) const override { return true; }
    void Execute(ecs::Entities<UiEntity> cards) override;

    UiContext& _uiContext;
    GameContext& _gameContext;
    ecs::Group& _tiers;
    ecs::Group& _upgradeTabs;
};

// Each upgrade card shows its ladder's lowest level on sale in the shown room, or the top.
class RedrawUpgradeElementsReactSystem final : public ecs::ReactiveSystem<UiEntity> {
public:
    RedrawUpgradeElementsReactSystem(UiContext& uiContext, GameContext& gameContext);

private:
    bool Filter(const UiEntity&) const override { return true; }
    void Execute(ecs::Entities<UiEntity> cards) override;

    UiContext& _uiContext;
    GameContext& _gameContext;
    ecs::Group& _levels;
};

// Whenever the money changes, every card on offer is too dear or affordable again.
class AssistantWindowOnSaleElementsReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    AssistantWindowOnSaleElementsReactSystem(GameContext& gameContext, UiContext& uiContext);

private:
    bool Filter(const GameEntity& entity) const override {
        return entity.isEnabled() && entity.isStaticCurrentPlayerData() && entity.hasPlayerMoney();
    }
    void Execute(ecs::Entities<GameEntity> players) override;

    ecs::Group& _cards;
};

// Buying the tier a staff card offers: the money is taken, the tier marked bought, and the
// tier's record and the money saved together; then the card is drawn again and the tier hired.
class AssistantWindowStaffElementRequestPurchaseReactSystem final
    : public ecs::ReactiveSystem<UiEntity> {
public:
    AssistantWindowStaffElementRequestPurchaseReactSystem(UiContext& uiContext,
                                                          GameContext& gameContext);

private:
    bool Filter(const UiEntity& card) const override {
        return card.isEnabled() && card.isUIAssistantWindowStaffElement();
    }
    void Execute(ecs::Entities<UiEntity> cards) override;

    UiContext& _uiContext;
    GameContext& _gameContext;
    ecs::Group& _tiers;
};

// Buying the level an upgrade card offers: as for a tier, and the next level goes on sale.
class AssistantWindowUpgradeElementRequestPurchaseReactSystem final
    : public ecs::ReactiveSystem<UiEntity> {
public:
    AssistantWindowUpgradeElementRequestPurchaseReactSystem(UiContext& uiContext,
                                                            GameContext& gameContext);

private:
    bool Filter(const UiEntity& card) const override {
        return card.isEnabled() && card.isUIAssistantWindowUpgradeElement();
    }
    void Execute(ecs::Entities<UiEntity> cards) override;

    UiContext& _uiContext;
    GameContext& _gameContext;
    ecs::Group& _levels;
    std::vector<ecs::Entity*> _buffer;
};

}  // namespace UI
