#pragma once
// Level progress and rewards. None of these systems stands in a system group, and no view is
// registered as a listener: they wait for a level flow that this game does not have.

#include "core/views/entity_view.h"
#include "ecs/systems.h"
#include "engine/scene/ref.h"
#include "generated/contexts.h"
#include "generated/listeners.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace Core::PlayerData {

// A level starts: one more level played, its time and progress back to zero, and a save.
class StartPlayGameLevelReactSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit StartPlayGameLevelReactSystem(GameContext& gameContext);

private:
    bool Filter(const GameEntity&) const override { return true; }
    void Execute(ecs::Entities<GameEntity> entities) override;

    GameContext& _gameContext;
};

// A won level moves the player to the next level index, and saves.
class PlayerWonTheGameReactSystem final : public ecs::ReactiveSystem<StateEntity> {
public:
    PlayerWonTheGameReactSystem(StateContext& stateContext, GameContext& gameContext);

private:
    bool Filter(const StateEntity&) const override { return true; }
    void Execute(ecs::Entities<StateEntity> entities) override;

    GameContext& _gameContext;
};

// A restart announces the same level index again and measures the time played.
class PlayerRestartCurrentGameLevelReactSystem final : public ecs::ReactiveSystem<StateEntity> {
public:
    PlayerRestartCurrentGameLevelReactSystem(StateContext& stateContext, GameContext& gameContext);

private:
    bool Filter(const StateEntity&) const override { return true; }
    void Execute(ecs::Entities<StateEntity> entities) override;

    GameContext& _gameContext;
};

}  // namespace Core::PlayerData

namespace Core::Common {

// Pays each requested money reward into the player's money, and saves.
class GiveMoneyRewardToPlayerSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit GiveMoneyRewardToPlayerSystem(Contexts& contexts);

private:
    bool Filter(const GameEntity& entity) const override { return entity.hasPlayerMoneyReward(); }
    void Execute(ecs::Entities<GameEntity> entities) override;

    Contexts& _contexts;
};

}  // namespace Core::Common

namespace Core::Ui {

class UiLevelProgressView final : public Extension::UiEntityView,
                                  public IPlayerGameLevelProgressListener {
public:
    void Describe(engine::Fields& fields) override;
    void OnPlayerGameLevelProgress(GameEntity& entity, float value) override;

    engine::Ref<engine::ui::Image> slider;  // a bar whose fill is the value
};

class UIPlayerMoneyRewardView final : public Extension::UiEntityView,
                                      public IPlayerMoneyRewardListener {
public:
    void Describe(engine::Fields& fields) override;
    void OnPlayerMoneyReward(GameEntity& entity, int value) override;

    engine::Ref<engine::ui::Text> levelMoneyRewardTextField;
};

}  // namespace Core::Ui
