/*
 * Sets the order in which the steps of a client's visit run. Distances are measured first, then
 * new clients are made and sent to wait, points are chosen and workouts run, and the end of the
 * visit follows. A change made by one system can be picked up by those added after it in the same
 * pass, so moving a line can delay a step by a frame.
 */
#include "clients/client_systems.h"

#include "clients/arrival_systems.h"
#include "clients/client_creation.h"
#include "clients/client_spawner.h"
#include "clients/service_point_selection.h"
#include "clients/visit_end_systems.h"
#include "clients/workout_systems.h"

namespace Game {

ClientSystems::ClientSystems(GameContext& gameContext, const GameConfig& gameConfig) {
    Add<ClientWaitBeforeMeasureDistanceDelayProcessSystem>(gameContext);
    Add<ClientDistanceToWaitingAreaMeasureSystem>(gameContext);
    Add<ClientDistanceToServicePointMeasureSystem>(gameContext);
    Add<ClientDistanceToLeavingPointMeasureSystem>(gameContext);
    // Comes before the waiting area system, so that a client made here is already there for it to
    // send on.
    Add<RequestNewClientReactSystem>(gameContext, gameConfig);
    Add<ClientRequestWaitingAreaPointReactSystem>(gameContext);
    Add<SelectionServicePointsForClientsProcessSystem>(gameContext, gameConfig);
    Add<WorkoutSystems>(gameContext, gameConfig);
    // The point is freed before the leaving step takes the client's hold on it away.
    Add<ClientStateWorkoutFinishReactSystem>(gameContext);
    Add<ClientStateWaitForItemReactSystem>(gameContext);
    Add<ClientGotItemObserverSystem>(gameContext, gameConfig);
    Add<ClientPayMoneyReactSystem>(gameContext);
    Add<ClientLeavingRoomReactSystem>(gameContext);
    Add<ClientVelocityObserverSystem>(gameContext);
    Add<RemoveClientPersonalUISystem>(gameContext);
}

}  // namespace Game
