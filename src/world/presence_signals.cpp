/*
 * Turns the player's arrival at and departure from an area into flags, saves and a delayed window
 * request. A hiring desk goes through two steps: a reactive system marks it and sets a due time,
 * and a per-frame system creates the window request once that time has come.
 */
#include "world/presence_signals.h"

#include "core/platform/services.h"
#include "engine/time/clock.h"
#include "world/point_purchase.h"

namespace Game {

void DetectPlayerExitDetectionAreaReactSystem::Execute(ecs::Entities<GameEntity> targets) {
    for (GameEntity& target : targets) {
        target.isPlayerExitDetectionArea(true);
        if (target.isTriggerPointNeedSaveData()) SavePurchaseTogether(_gameContext, target);
    }
}

void DetectPlayerAtAssistantHiringDeskReactSystem::Execute(ecs::Entities<GameEntity> desks) {
    const float now = Platform::Time().timeSinceStart();
    for (GameEntity& desk : desks) {
        // The filter refuses a desk with this mark, so stepping off and on again doesn't push the
        // due time back.
        desk.isPurchaseProcess(true);
        desk.ReplaceDelay(now + _delayOpenUI);
    }
}

OpenUIPurchaseAssistantProcessSystem::OpenUIPurchaseAssistantProcessSystem(GameContext& gameContext,
                                                                           UiContext& uiContext)
    : _uiContext(uiContext),
      _desks(gameContext.GetGroup(GameMatcher::AllOf({GameComponentsLookup::AssistantHiringDesk,
                                                      GameComponentsLookup::PurchaseProcess,
                                                      GameComponentsLookup::Delay}))) {}

void OpenUIPurchaseAssistantProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _desks.Members()) {
        auto& desk = static_cast<GameEntity&>(*entity);
        if (desk.delay().value > now) continue;
        // Without Delay the desk leaves the group, so one arrival makes one request;
        // PurchaseProcess stays on.
        desk.RemoveDelay();
        UiEntity& request = _uiContext.CreateEntity();
        request.isUIAssistantWindowOpen(true);
        request.AddUIAssistantWindowRoomIndex(desk.roomIndex().value);
    }
}

}  // namespace Game
