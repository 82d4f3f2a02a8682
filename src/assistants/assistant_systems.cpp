/*
 * Assembles the assistants' part of the frame by adding each system to one feature in its
 * constructor. The systems are not handed to one another: they get the shared game context, and
 * those that need tuning values get the configuration too, so they meet only through the entities
 * in that context.
 */
#include "assistants/assistant_systems.h"

#include "assistants/hand_over_systems.h"
#include "assistants/hiring_system.h"
#include "assistants/money_label_systems.h"
#include "assistants/roster_systems.h"
#include "assistants/work_cycle_systems.h"

namespace Game {

// The order of these lines is part of the behaviour. A new system belongs next to the stage whose
// results it reads: loading and hiring come before the systems that send an assistant to items and
// clients, and the velocity observer stays last.
AssistantSystems::AssistantSystems(GameContext& gameContext, const GameConfig& gameConfig) {
    Add<AssistantParametersLoadingDataCounterReactSystem>(gameContext);
    Add<AssistantParametersLoadingDataCompleteReactSystem>(gameContext);
    Add<AssistantUpgradePurchasedReactSystem>(gameContext);
    Add<RequestNewAssistantReactSystem>(gameContext, gameConfig);
    Add<ClientGotItemReactSystem>(gameContext, gameConfig);
    Add<AssistantStateFindItemReactSystem>(gameContext);
    Add<AssistantDistanceToItemsBoxMeasureSystem>(gameContext);
    Add<AssistantFindClientReactiveSystem>(gameContext);
    Add<AssistantGoToClientReactSystem>(gameContext);
    Add<AssistantWithItemsDistanceToClientMeasureSystem>(gameContext, gameConfig);
    Add<AssistantGiveItemToClientReactSystem>(gameContext, gameConfig);
    Add<AssistantItemsInHandObserverSystem>(gameContext);
    Add<AssistantItemsInHandSortReactSystem>(gameContext);
    Add<AssistantFirstPickUpMoneyReactSystem>(gameContext);
    Add<AssistantPickUpMoneyObserverSystem>(gameContext);
    Add<AssistantStateWaitNextFindItemReactSystem>(gameContext);
    Add<AssistantStateWaitNextFindItemSystem>(gameContext);
    Add<AssistantStateWaitNextFindClientReactSystem>(gameContext);
    Add<AssistantStateWaitNextFindClientSystem>(gameContext);
    Add<AssistantVelocityObserverSystem>(gameContext);
}

}  // namespace Game
