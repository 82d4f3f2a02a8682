/*
 * Keeps the player's progress up to date as levels start, are won or restarted and rewards are
 * paid, and shows progress and reward on screen. The systems share the current player data entity,
 * which must exist before any of them reacts. Starting, winning and being paid also set the save
 * trigger on it, after the new values are written. The views do no calculation and display the
 * value they are handed.
 */
#include "flow/player_data/level_progress.h"

#include <cmath>
#include <string>

#include "core/platform/services.h"
#include "engine/scene/behaviour_registry.h"
#include "engine/time/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/player_data/money.h"

ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UiLevelProgressView, "UiLevelProgressView")
ENGINE_REGISTER_BEHAVIOUR(Core::Ui::UIPlayerMoneyRewardView, "UIPlayerMoneyRewardView")

namespace Core::PlayerData {

StartPlayGameLevelReactSystem::StartPlayGameLevelReactSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::GameStarted().Added()), _gameContext(gameContext) {}

// Runs once for a batch of start events, whose entities are ignored, so the count rises by one
// however many arrived.
void StartPlayGameLevelReactSystem::Execute(ecs::Entities<GameEntity>) {
    GameEntity& playerData = *_gameContext.currentPlayerDataEntity();
    // A player without a count is taken to have 0, so the first start stores 1.
    const int count =
        playerData.hasPlayerGameLevelCount() ? playerData.playerGameLevelCount().value : 0;
    // The count starts again from 0 after 2147483645, so counting up step by step never overflows
    // an int.
    playerData.ReplacePlayerGameLevelCount(count == 2147483645 ? 0 : count + 1);
    playerData.ReplacePlayerGameLevelPlayTime(0);
    playerData.ReplacePlayerGameLevelProgress(0.0f);
    playerData.systemTriggerSaveData(true);
}

PlayerWonTheGameReactSystem::PlayerWonTheGameReactSystem(StateContext& stateContext,
                                                         GameContext& gameContext)
    : ReactiveSystem(stateContext, StateMatcher::Victory().Added()), _gameContext(gameContext) {}

// Several victories in one batch still advance the player by one level. The index has no upper
// limit here, because the level load rule accepts indexes past the end of the list. It is read
// without a presence check, so it must have been set before.
void PlayerWonTheGameReactSystem::Execute(ecs::Entities<StateEntity>) {
    GameEntity& playerData = *_gameContext.currentPlayerDataEntity();
    playerData.ReplacePlayerCurrentGameLevel(playerData.playerCurrentGameLevel().value + 1);
    playerData.systemTriggerSaveData(true);
}

PlayerRestartCurrentGameLevelReactSystem::PlayerRestartCurrentGameLevelReactSystem(
    StateContext& stateContext, GameContext& gameContext)
    : ReactiveSystem(stateContext, StateMatcher::RestartLevel().Added()),
      _gameContext(gameContext) {}

void PlayerRestartCurrentGameLevelReactSystem::Execute(ecs::Entities<StateEntity>) {
    GameEntity& playerData = *_gameContext.currentPlayerDataEntity();
    // The index is written back unchanged, so the same level stays current. What the write adds is
    // the replacement itself, to which others can react.
    playerData.ReplacePlayerCurrentGameLevel(playerData.playerCurrentGameLevel().value);
    // A play time that was never set counts as 0.
    const int played =
        playerData.hasPlayerGameLevelPlayTime() ? playerData.playerGameLevelPlayTime().value : 0;
    const float now = Platform::Time().unscaledTimeSinceStart();
    playerData.ReplacePlayerGameLevelPlayTime(int(std::trunc(now - float(played))));
}

}  // namespace Core::PlayerData

namespace Core::Common {

// The request component is only the trigger. The amount is read from the reward component of the
// same entity, so that must be in place when the request is added.
GiveMoneyRewardToPlayerSystem::GiveMoneyRewardToPlayerSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game(), GameMatcher::PlayerMoneyRewardRequest().Added()),
      _contexts(contexts) {}

void GiveMoneyRewardToPlayerSystem::Execute(ecs::Entities<GameEntity> entities) {
    GameEntity& playerData = *_contexts.game().currentPlayerDataEntity();
    for (GameEntity& rewarded : entities) {
        // The balance is read afresh for each entity, so several rewards in one batch build on one
        // another instead of the last one winning.
        playerData.ReplacePlayerMoney(PlayerData::AddMoney(playerData.playerMoney().value,
                                                           rewarded.playerMoneyReward().value));
        playerData.systemTriggerSaveData(true);
    }
}

}  // namespace Core::Common

namespace Core::Ui {

void UiLevelProgressView::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("slider", slider);
}

// The value goes to the image as it is, without clamping. A level start writes 0, which empties
// the bar.
void UiLevelProgressView::OnPlayerGameLevelProgress(GameEntity&, float value) {
    slider->fillAmount(value);
}

void UIPlayerMoneyRewardView::Describe(engine::Fields& fields) {
    UiEntityView::Describe(fields);
    fields.Reference("levelMoneyRewardTextField", levelMoneyRewardTextField);
}

void UIPlayerMoneyRewardView::OnPlayerMoneyReward(GameEntity&, int value) {
    // A reward of 50 reads "+50". The sign is fixed text, so 0 reads "+0".
    levelMoneyRewardTextField->text("+" + std::to_string(value));
}

}  // namespace Core::Ui
