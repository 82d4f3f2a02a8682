#pragma once
// Buying a room, a group or a point: the player stands still in its box, and after a short
// delay the money drains into its remaining price, a fixed step each frame, until the price
// reaches zero and the target changes state. Money paid in is never given back.
//
// The player's money and the target's price are stored together: whenever a purchase stops
// or completes, and when the game goes away during one, both records are written in the same
// commit, so that stored money plus stored prices always add up.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

// Asks for the target's record and the player's record to be written together.
void SavePurchaseTogether(GameContext& gameContext, GameEntity& target);
// For the way out (pause, quit): every purchase still running saves itself with the player.
void SavePurchasesInProgress(GameContext& gameContext);

// A stored negative price would pay the player; it counts as nothing left to pay.
class PointCostLoadedReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit PointCostLoadedReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::LoadingDataSuccessful().Added()) {}

private:
    bool Filter(const GameEntity& target) const override {
        return target.hasPointCost() && target.pointCost().value < 0;
    }
    void Execute(ecs::Entities<GameEntity> targets) override {
        for (GameEntity& target : targets) target.ReplacePointCost(0);
    }
};

// Starts a purchase on every target the player stands in, once the player has stood still
// for DelayPurchaseServicePoint seconds and holds at least 1 money.
class DelayCounterBeforeStartPurchaseProcessSystem final : public ecs::IExecuteSystem {
public:
    DelayCounterBeforeStartPurchaseProcessSystem(GameContext& gameContext,
                                                 const GameConfig& gameConfig);
    void Execute() override;

private:
    GameContext& _gameContext;
    ecs::Group& _playerGroup;
    ecs::Group& _pointsGroup;
    float _spendMoneyTime;             // seconds in which a whole price drains
    float _delayPurchaseServicePoint;  // seconds of standing still before paying
    std::vector<ecs::Entity*> _buffer;
};

// Pays one step a frame into every running purchase; stops it when the money is gone or the
// player moves, and completes it when the price reaches zero.
class PointPurchaseProcessSystem final : public ecs::IExecuteSystem {
public:
    PointPurchaseProcessSystem(GameContext& gameContext, const GameConfig& gameConfig);
    void Execute() override;
    // True when no player stands still.
    bool AbortProcess() const;
    // A report for debugging a purchase, called by nothing: the seconds it has run and the money
    // it has taken so far, given the player's money now.
    void DbgMoneyAndTimeSpent(const GameEntity& purchaseProcessEntity, int playerMoney) const;

private:
    void Stop(GameEntity& target);
    void Complete(GameEntity& target);

    GameContext& _gameContext;
    ecs::Group& _playerGroup;
    ecs::Group& _pointsGroup;
};

// The player starts the money-spend effect when a purchase starts, unless every purchase that
// started this frame has ended in it too.
class TranslateToPlayerStartPurchasePointSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit TranslateToPlayerStartPurchasePointSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> targets) override;

    ecs::Group& _playerGroup;
};

// The player stops the effect when a purchase stops or completes, unless another purchase
// started in this frame and still runs.
class TranslateToPlayerFinishPurchasePointSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit TranslateToPlayerFinishPurchasePointSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> targets) override;

    ecs::Group& _playerGroup;
    ecs::Group& _pointsGroup;
    std::vector<ecs::Entity*> _buffer;
};

}  // namespace Game
