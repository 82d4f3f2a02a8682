#include "clients/client_systems.h"

#include "clients/arrival_systems.h"
#include "clients/client_spawner.h"
#include "clients/service_point_selection.h"

namespace Game {

ClientSystems::ClientSystems(GameContext& gameContext, const GameConfig& gameConfig) {
    Add<ClientWaitBeforeMeasureDistanceDelayProcessSystem>(gameContext);
    Add<ClientDistanceToWaitingAreaMeasureSystem>(gameContext);
    Add<ClientDistanceToServicePointMeasureSystem>(gameContext);
    Add<ClientDistanceToLeavingPointMeasureSystem>(gameContext);
    Add<ClientRequestWaitingAreaPointReactSystem>(gameContext);
    Add<SelectionServicePointsForClientsProcessSystem>(gameContext, gameConfig);
    Add<ClientVelocityObserverSystem>(gameContext);
}

}  // namespace Game
