/*
 * Gives the timed service points their load-time check and kind flag, and the two room areas their
 * authored field. In each point view Awake throws if too few process spots are set, while Init
 * adds the kind's flag on top of the common ServicePoint setup.
 */
#include "clients/world_views.h"

#include <stdexcept>
#include <string>

#include "engine/scene/behaviour_registry.h"
#include "engine/scene/scene_object.h"

ENGINE_REGISTER_BEHAVIOUR(Game::ClientSpawnZone, "ClientSpawnZone")
ENGINE_REGISTER_BEHAVIOUR(Game::ClientWaitingArea, "ClientWaitingArea")
ENGINE_REGISTER_BEHAVIOUR(Game::ClientLeavePoint, "ClientLeavePoint")
ENGINE_REGISTER_BEHAVIOUR(Game::TreadmillPointView, "TreadmillPointView")
ENGINE_REGISTER_BEHAVIOUR(Game::BarbellPlacePointView, "BarbellPlacePointView")
ENGINE_REGISTER_BEHAVIOUR(Game::CyclePointView, "CyclePointView")

namespace Game {
namespace {

// Every kind works out on its first process spot; a swimmer also swims between the next two.
void RequireProcessPoints(const ServicePoint& view, const char* kind, size_t needed) {
    size_t found = 0;
    // Empty entries don't count: a list of two unset references gives 0, which is below the 1 a
    // treadmill needs, so it throws just as an empty list does.
    for (const engine::ObjectRef& spot : view.processPoints)
        if (spot) ++found;
    if (found < needed)
        throw std::runtime_error(view.object().path() + ": " + kind +
                                 ".processPoints: " + std::to_string(found) +
                                 " set, its workout needs " + std::to_string(needed));
}

}  // namespace

void ClientSpawnZone::Describe(engine::Fields& fields) {
    // The override replaces the base's version, so the base is called to keep any fields it
    // describes.
    GameEntityView::Describe(fields);
    // Bounds() dereferences this without a test, so it must be set before anyone asks for the
    // bounds.
    fields.Reference("detectionArea", detectionArea);
}

void ClientWaitingArea::Describe(engine::Fields& fields) {
    GameEntityView::Describe(fields);
    fields.Reference("detectionArea", detectionArea);
}

void TreadmillPointView::Awake() {
    RequireProcessPoints(*this, "TreadmillPointView", 1);
}

void TreadmillPointView::Init(ecs::Entity& entity) {
    // The base goes first; the flag is then set through gameEntity(), not through the parameter.
    ServicePoint::Init(entity);
    gameEntity()->isTreadmillPoint(true);
}

void BarbellPlacePointView::Awake() {
    RequireProcessPoints(*this, "BarbellPlacePointView", 1);
}

void BarbellPlacePointView::Init(ecs::Entity& entity) {
    ServicePoint::Init(entity);
    gameEntity()->isBarbellPlacePoint(true);
}

void CyclePointView::Awake() {
    RequireProcessPoints(*this, "CyclePointView", 1);
}

void CyclePointView::Init(ecs::Entity& entity) {
    ServicePoint::Init(entity);
    gameEntity()->isCyclePoint(true);
}

}  // namespace Game
