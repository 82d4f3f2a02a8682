#pragma once
// The player's presence in an area, turned into signals: one-frame enter and exit flags for
// the views, the save of a partly paid target when the player walks off it, and the staff
// window that opens a short while after the player steps up to a room's hiring desk.

#include <vector>

#include "core/configs/game_config.h"
#include "ecs/systems.h"
#include "generated/contexts.h"

namespace Game {

class DetectPlayerEnterDetectionAreaReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit DetectPlayerEnterDetectionAreaReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::PlayerInsideDetectionArea().Added()) {}

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> targets) override {
        for (GameEntity& target : targets) target.isPlayerEnterDetectionArea(true);
    }
};

// A target that has been paid into is saved, with the player's money, as the player leaves.
class DetectPlayerExitDetectionAreaReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit DetectPlayerExitDetectionAreaReactSystem(GameContext& gameContext)
        : ReactiveSystem(gameContext, GameMatcher::PlayerInsideDetectionArea().Removed()),
          _gameContext(gameContext) {}

private:
    bool Filter(const GameEntity& target) const override { return target.isEnabled(); }
    void Execute(ecs::Entities<GameEntity> targets) override;

    GameContext& _gameContext;
};

// Stepping up to a hiring desk asks for its staff window DelayPurchaseServicePoint seconds
// later; the desk keeps PurchaseProcess until the window has closed.
class DetectPlayerAtAssistantHiringDeskReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    DetectPlayerAtAssistantHiringDeskReactSystem(GameContext& gameContext,
                                                 const GameConfig& gameConfig)
        : ReactiveSystem(gameContext, GameMatcher::PlayerInsideDetectionArea().Added()),
          _delayOpenUI(gameConfig.DelayPurchaseServicePoint()) {}

private:
    bool Filter(const GameEntity& desk) const override {
        return desk.isAssistantHiringDesk() && !desk.isPurchaseProcess();
    }
    void Execute(ecs::Entities<GameEntity> desks) override;

    float _delayOpenUI;  // seconds
};

// Once a desk's delay has run, asks the staff window to open for the desk's room, wherever the
// player is by then.
class OpenUIPurchaseAssistantProcessSystem final : public ecs::IExecuteSystem {
public:
    OpenUIPurchaseAssistantProcessSystem(GameContext& gameContext, UiContext& uiContext);
    void Execute() override;

private:
    UiContext& _uiContext;
    ecs::Group& _desks;
};

}  // namespace Game
