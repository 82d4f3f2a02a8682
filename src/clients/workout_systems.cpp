/*
 * Builds the workout group and holds the reached step that several kinds of point share. The
 * constructor adds each kind's systems in the order a workout passes through them: reached, start,
 * process, with a jump before and a way out after for the pool. Systems hand a client on through
 * state flags, so the shared step ends by swapping the reached flag for the waiting one.
 */
#include "clients/workout_systems.h"

#include "clients/golf_systems.h"
#include "clients/pool_systems.h"
#include "clients/timed_workouts.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Game {

WorkoutSystems::WorkoutSystems(GameContext& gameContext, const GameConfig& gameConfig) {
    Add<ClientReachedTreadmillServicePointReactSystem>(gameContext);
    Add<ClientStartTreadmillWorkoutReactSystem>(gameContext);
    Add<ClientTreadmillWorkoutProcessSystem>(gameContext);
    Add<ClientReachedCycleServicePointReactSystem>(gameContext);
    Add<ClientStartCycleWorkoutReactSystem>(gameContext);
    Add<ClientCycleWorkoutProcessSystem>(gameContext);
    Add<ClientReachedSwimmingPoolServicePointReactSystem>(gameContext);
    Add<ClientJumpToPoolProcessSystem>(gameContext);
    Add<ClientStartSwimmingWorkoutReactSystem>(gameContext);
    Add<ClientSwimmingPoolWorkoutProcessSystem>(gameContext);
    Add<ClientFinishSwimmingWorkoutReactSystem>(gameContext);
    Add<ClientGetOutFromPoolProcessSystem>(gameContext);
    Add<ClientReachedBarbellServicePointReactSystem>(gameContext);
    // The barbell and golf starts take the config themselves; ClientGotItemObserverSystem keeps
    // numbers for the treadmill, cycle and pool only.
    Add<ClientStartBarbellWorkoutReactSystem>(gameContext, gameConfig);
    Add<ClientBarbellWorkoutProcessSystem>(gameContext);
    Add<ClientReachedGolfServicePointReactSystem>(gameContext);
    Add<ClientStartGolfWorkoutReactSystem>(gameContext, gameConfig);
    Add<ClientGolfWorkoutProcessSystem>(gameContext);
    Add<SpawnGolfBallsSystem>(gameContext, gameConfig);
    Add<GolfBallDestroySystem>(gameContext);
}

ClientReachedServicePointReactSystem::ClientReachedServicePointReactSystem(GameContext& gameContext,
                                                                           ServicePointType type)
    : ReactiveSystem(gameContext, GameMatcher::ClientStateServicePointReached().Added()),
      _gameContext(gameContext),
      _type(type) {}

bool ClientReachedServicePointReactSystem::Filter(const GameEntity& client) const {
    // Each kind's system reacts to the same flag, so the type test leaves a client to its own
    // kind. The hash test lets Execute read servicePointHash without asking again.
    return client.hasServicePointType() && client.servicePointType().value == _type &&
           client.hasServicePointHash();
}

void ClientReachedServicePointReactSystem::Execute(ecs::Entities<GameEntity> clients) {
    for (GameEntity& client : clients) {
        GameEntity* point = GetEntityWithHashCode(_gameContext, client.servicePointHash().value);
        // With no entity for the hash, the client keeps its reached flag and asks for no item.
        if (point == nullptr) continue;
        point->ReplaceServicePointState(ServicePointState::Occupied);
        // The turn is optional: without a spot or an agent the client still goes on to wait.
        if (const engine::SceneObject* spot = point->servicePointClientWaitingPoint().value.get())
            if (client.hasNavigationAgent() && client.navigationAgent().value)
                client.navigationAgent().value->rotation(spot->transform().rotation());
        client.isClientStateServicePointReached(false);
        client.isClientStateWaitForItem(true);
    }
}

}  // namespace Game
