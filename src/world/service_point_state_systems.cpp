/*
 * Reacts to changes of a point's state and to the outcome of loading its record. The state value
 * is the source, and the flags are rewritten from it whenever it is set. Saving is only requested
 * here, by raising a trigger on the point.
 */
#include "world/service_point_state_systems.h"

#include <fmt/format.h>

#include "core/debug/dbg.h"
#include "core/platform/services.h"
#include "engine/time/clock.h"

namespace Game {

void ServicePointStateConvertSystem::Execute(ecs::Entities<GameEntity> points) {
    for (GameEntity& point : points) {
        const ServicePointState state = point.servicePointState().value;
        // All six flags are written on each pass, so the one for the previous state is cleared
        // along with setting the new one.
        point.isServicePointStateHide(state == ServicePointState::Hide);
        point.isServicePointStateOnSale(state == ServicePointState::OnSale);
        point.isServicePointStatePurchased(state == ServicePointState::Purchased);
        point.isServicePointStateReadyToUse(state == ServicePointState::ReadyToUse);
        point.isServicePointStateClaimed(state == ServicePointState::Claimed);
        point.isServicePointStateOccupied(state == ServicePointState::Occupied);
        // Setting ReadyToUse again stamps the time anew, so idle time counts from the latest such
        // change.
        if (point.isServicePointStateReadyToUse())
            point.ReplaceServicePointIdleTime(Platform::Time().timeSinceStart());
    }
}

void ServicePointDataLoadFailedReactSystem::Execute(ecs::Entities<GameEntity> points) {
    for (GameEntity& point : points) point.systemTriggerSaveData(true);
}

bool ServicePointStateSaveDataReactSystem::Filter(const GameEntity& point) const {
    if (!point.hasServicePointState()) return false;
    const ServicePointState state = point.servicePointState().value;
    // Changes to Hide, ReadyToUse, Claimed or Occupied request no save from this system.
    return state == ServicePointState::OnSale || state == ServicePointState::Purchased;
}

void ServicePointStateSaveDataReactSystem::Execute(ecs::Entities<GameEntity> points) {
    for (GameEntity& point : points) point.systemTriggerSaveData(true);
}

void ServicePointDataLoadSuccessfulReactSystem::Execute(ecs::Entities<GameEntity> points) {
    for (GameEntity& point : points) {
        // Filter checks only that this is a service point, so its three indices, state and cost
        // must already be set. The state is logged as its enum number.
        Dbg::Log(fmt::format(
            "<color=#52B788>Service point {}.{}.{} restore with state {} and cost {}</color>",
            point.roomIndex().value, point.servicePointsGroupIndex().value,
            point.servicePointIndex().value, int(point.servicePointState().value),
            point.pointCost().value));
    }
}

}  // namespace Game
