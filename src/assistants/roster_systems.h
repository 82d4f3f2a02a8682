#pragma once
// A room's roster of assistants and its four upgrade ladders once their records are read: bought
// tiers are hired again and every level not bought goes on sale; and a bought level gives its
// value to every assistant of its room.

#include <vector>

#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Each finished tier load takes one off the rooms' tier counters in turn, up to the first that
// runs out, which is destroyed. All counters have run out by the end of the load batch.
class AssistantParametersLoadingDataCounterReactSystem final
    : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AssistantParametersLoadingDataCounterReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity& entity) const override { return entity.isAssistantParameter(); }
    void Execute(ecs::Entities<GameEntity> tiers) override;

    ecs::Group& _counters;
};

// Runs once in the frame in which tier counters were destroyed: asks to hire every bought tier
// again and puts every level that is not bought on sale. It also warns of rosters the staff
// window can't show whole and of capacities the hands can't stack.
class AssistantParametersLoadingDataCompleteReactSystem final
    : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AssistantParametersLoadingDataCompleteReactSystem(GameContext& gameContext);

private:
    // Only a destroyed counter: replacing a value is reported as a removal too.
    bool Filter(const GameEntity& entity) const override { return !entity.isEnabled(); }
    void Execute(ecs::Entities<GameEntity> counters) override;
    void WarnOfRosters() const;

    GameContext& _gameContext;
    ecs::Group& _tiers;
    ecs::Group& _levels;
};

// The bought level's value overwrites that parameter of every assistant of its room.
class AssistantUpgradePurchasedReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AssistantUpgradePurchasedReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> levels) override;

    ecs::Group& _assistants;
};

// The most items one hand stacks; the window warns of more.
constexpr int kMostStackedItems = 16;

}  // namespace Game
