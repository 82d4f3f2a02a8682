#pragma once
// What follows when a pile slot is taken or freed: a service point with too few free slots for
// one more payment stops taking clients until enough are freed, and each slot's debug marker
// mirrors its used flag.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

class ServicePointMoneyPoolOverloadedReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    ServicePointMoneyPoolOverloadedReactSystem(GameContext& gameContext,
                                               const GameConfig& gameConfig);

private:
    // A slot destroyed since it changed has nothing left to judge.
    bool Filter(const GameEntity& pile) const override { return pile.isEnabled(); }
    void Execute(ecs::Entities<GameEntity> changed) override;

    int _wadOfMoneyValue;
    ecs::Group& _piles;
    ecs::Group& _servicePoints;
    std::vector<ecs::Entity*> _buffer;
};

class DbgMoneyPilePointUsedReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit DbgMoneyPilePointUsedReactSystem(GameContext& gameContext);

private:
    // A slot destroyed since it changed has nothing left to judge.
    bool Filter(const GameEntity& pile) const override { return pile.isEnabled(); }
    void Execute(ecs::Entities<GameEntity> piles) override;
};

}  // namespace Game
