#include "clients/world_views.h"

#include "engine/scene/behaviour_registry.h"

ENGINE_REGISTER_BEHAVIOUR(Game::ClientSpawnZone, "ClientSpawnZone")
ENGINE_REGISTER_BEHAVIOUR(Game::ClientWaitingArea, "ClientWaitingArea")
ENGINE_REGISTER_BEHAVIOUR(Game::TreadmillPointView, "TreadmillPointView")
ENGINE_REGISTER_BEHAVIOUR(Game::BarbellPlacePointView, "BarbellPlacePointView")
ENGINE_REGISTER_BEHAVIOUR(Game::CyclePointView, "CyclePointView")

namespace Game {

void ClientSpawnZone::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("detectionArea", detectionArea);
}

void ClientWaitingArea::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("detectionArea", detectionArea);
}

void TreadmillPointView::Init(ecs::Entity& entity) {
    ServicePoint::Init(entity);
    gameEntity()->isTreadmillPoint(true);
}

void BarbellPlacePointView::Init(ecs::Entity& entity) {
    ServicePoint::Init(entity);
    gameEntity()->isBarbellPlacePoint(true);
}

void CyclePointView::Init(ecs::Entity& entity) {
    ServicePoint::Init(entity);
    gameEntity()->isCyclePoint(true);
}

}  // namespace Game
