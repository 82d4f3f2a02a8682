/*
 * Takes a swimmer from reaching a lane to leaving it: a jump timed by its clip, a wait in the
 * water for its item, laps between two points, and a swim back to the edge. Flags on the client
 * mark the stages, and a system ends its stage by clearing one flag and setting another, or by a
 * removal that the next system reacts to. The stored service point position changes meaning on the
 * way: the edge during the jump, the treading spot during the wait, then the edge again as the
 * goal of the way out.
 */
#include "clients/pool_systems.h"

#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/debug/game_tools.h"
#include "core/platform/services.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace Game {
namespace {

// The jump is over this many seconds before its clip is: the swimmer is in the water by then.
constexpr float kJumpEndsEarly = 0.367f;

// A swimmer this near a lap point, or the edge, in metres, has reached it.
constexpr float kReach = 1.0f;

// The client must carry a service point hash, and a hash that finds no entity throws, so callers
// can use the result without a check.
GameEntity& PointOf(GameContext& gameContext, const GameEntity& client) {
    GameEntity* point = GetEntityWithHashCode(gameContext, client.servicePointHash().value);
    if (!point)
        throw std::logic_error("a swimmer's lane " +
                               std::to_string(client.servicePointHash().value) + " is gone");
    return *point;
}

engine::SceneObject& Spot(const engine::ObjectRef& ref) {
    engine::SceneObject* spot = ref.get();
    if (!spot) throw std::logic_error("a spot of a swimming lane is gone");
    return *spot;
}

// The object in the scene, not the position component, is what the swimming systems step from, so
// a swimmer whose object is gone cannot go on and this throws.
engine::SceneObject& Body(const GameEntity& client) {
    engine::SceneObject* body = client.transform().value.get();
    if (!body) throw std::logic_error("a swimmer's object is gone");
    return *body;
}

// `from` moved towards `to` by at most `step` metres: `to` itself when it lies that near.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float step) {
    const glm::vec3 way = to - from;
    const float length = glm::length(way);
    // Reaching the goal returns it exactly, with no rounding left over. The test for zero also
    // covers a negative step, where the division below would be by zero. Otherwise a step of 1 on
    // a way of 4 metres scales it by 0.25.
    if (length <= step || length == 0.0f) return to;
    return from + way * (step / length);
}

}  // namespace

ClientReachedSwimmingPoolServicePointReactSystem::ClientReachedSwimmingPoolServicePointReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ClientStateServicePointReached().Added()),
      _gameContext(gameContext) {}

bool ClientReachedSwimmingPoolServicePointReactSystem::Filter(const GameEntity& client) const {
    return client.hasServicePointType() &&
           client.servicePointType().value == ServicePointType::SwimmingPool;
}

// Starts the jump from the edge, which is the lane's waiting point, and sets when it ends. The
// lane is not marked occupied yet; that waits until the swimmer is in the water.
void ClientReachedSwimmingPoolServicePointReactSystem::Execute(ecs::Entities<GameEntity> clients) {
    const float now = Platform::Time().timeSinceStart();
    for (GameEntity& client : clients) {
        GameEntity& point = PointOf(_gameContext, client);
        const engine::SceneObject& edge = Spot(point.servicePointClientWaitingPoint().value);
        point.ReplaceParticleSystemPlay(true);
        // The lane's points go onto the client here, so the lap system can steer by them without
        // looking the lane up; the workout's filter also relies on their being there.
        client.ReplaceClientSwimmingPoints(point.servicePointClientProcessPoints().value);
        if (client.hasClientAnimator() && client.clientAnimator().value)
            client.clientAnimator().value->SwimmingPoolWorkoutJump();
        client.ReplaceClientServicePointPosition(edge.transform().position());
        client.ReplaceClientServicePointRotation(edge.transform().rotation());
        client.isClientJumpToPoolProcess(true);
        // A jump clip of 1.5 seconds ends the stage after 1.133 seconds. A clip shorter than the
        // early end gives a time already past, and the jump is over at its first check.
        client.ReplaceDelay(now + client.clientSwimmingPoolWorkoutJumpAnimationLenght().value -
                            kJumpEndsEarly);
        // Navigation stays off for the whole time in the pool, as these systems place the body
        // themselves; ClientGetOutFromPoolProcessSystem turns it on again.
        if (client.hasNavigationAgent() && client.navigationAgent().value)
            client.navigationAgent().value->movement(false);
    }
}

ClientJumpToPoolProcessSystem::ClientJumpToPoolProcessSystem(GameContext& gameContext)
    : _gameContext(gameContext),
      _clients(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Client, GameComponentsLookup::ClientJumpToPoolProcess,
           GameComponentsLookup::Delay}))) {}

void ClientJumpToPoolProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _clients.Members()) {
        auto& client = static_cast<GameEntity&>(*entity);
        engine::SceneObject& body = Body(client);
        // During the jump just the facing is held; the position is left alone until the jump is
        // over.
        body.transform().rotation(client.clientServicePointRotation().value);
        if (client.delay().value > now) continue;

        // In the water: from here the treading spot holds the swimmer.
        client.isClientJumpToPoolProcess(false);
        GameEntity& point = PointOf(_gameContext, client);
        const std::vector<engine::ObjectRef>& spots = point.servicePointClientProcessPoints().value;
        if (spots.empty()) throw std::logic_error("a swimming lane has no treading spot");
        const engine::SceneObject& treading = Spot(spots[0]);
        // Replaces the edge with the treading spot, then puts the body on it in the same frame, so
        // the stored spot and the object agree before the wait begins.
        client.ReplaceClientServicePointPosition(treading.transform().position());
        client.ReplaceClientServicePointRotation(treading.transform().rotation());
        body.transform().position(client.clientServicePointPosition().value);
        body.transform().rotation(client.clientServicePointRotation().value);
        if (client.hasClientAnimator() && client.clientAnimator().value)
            client.clientAnimator().value->SwimmingPoolWorkoutTreadingWater();
        point.ReplaceServicePointState(ServicePointState::Occupied);
        // The swimmer moves on from reaching the lane to waiting for its item. Its laps start
        // later, when the workout state is added.
        client.isClientStateServicePointReached(false);
        client.isClientStateWaitForItem(true);
    }
}

ClientStartSwimmingWorkoutReactSystem::ClientStartSwimmingWorkoutReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ClientStateWorkout().Added()) {}

bool ClientStartSwimmingWorkoutReactSystem::Filter(const GameEntity& client) const {
    return client.isClient() && client.hasClientSwimmingPoolWorkoutCount() &&
           client.hasClientSwimmingPoints();
}

void ClientStartSwimmingWorkoutReactSystem::Execute(ecs::Entities<GameEntity> clients) {
    for (GameEntity& client : clients) {
        if (client.hasClientAnimator() && client.clientAnimator().value)
            client.clientAnimator().value->SwimmingPoolWorkoutSwim();
        client.ReplaceClientSwimmingPoolWorkout(true);
        // Point 0 is the treading spot, so the laps begin towards point 1.
        client.ReplaceClientCurrentPointSwimming(1);
        client.isClientWorkoutProcess(true);
    }
}

ClientSwimmingPoolWorkoutProcessSystem::ClientSwimmingPoolWorkoutProcessSystem(
    GameContext& gameContext)
    : _clients(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Client, GameComponentsLookup::ClientWorkoutProcess,
           GameComponentsLookup::ClientSwimmingPoolWorkoutCount,
           GameComponentsLookup::ClientSwimmingSpeed,
           GameComponentsLookup::ClientCurrentPointSwimming,
           GameComponentsLookup::ClientSwimmingPoints}))) {}

// Moves each swimmer one step towards its current lap point and, once near enough, picks the next
// point and counts the lap.
void ClientSwimmingPoolWorkoutProcessSystem::Execute() {
    const float step = Platform::Time().deltaTime();
    for (ecs::Entity* entity : _clients.Members()) {
        auto& client = static_cast<GameEntity&>(*entity);
        const int current = client.clientCurrentPointSwimming().value;
        const std::vector<engine::ObjectRef>& points = client.clientSwimmingPoints().value;
        // Laps use points 1 and 2, so a lane with fewer than three points ends up here when the
        // missing one becomes the target.
        if (current < 0 || current >= int(points.size()))
            throw std::logic_error("a swimmer's lap point " + std::to_string(current) +
                                   " is not one of its lane's");
        const engine::SceneObject& target = Spot(points[size_t(current)]);
        const glm::vec3 goal = target.transform().position();
        // Speed is in metres per second: at 2 and a frame of 0.05 seconds the swimmer moves 0.1
        // metres.
        const glm::vec3 at = MoveTowards(Body(client).transform().position(), goal,
                                         step * client.clientSwimmingSpeed().value);
        // The lap points are authored facing back along the lane: a swimmer faces the inverse.
        const glm::quat facing = glm::inverse(target.transform().rotation());
        // Out of the crowd, the swimmer's own object is where it swims, as on the jump: the
        // next frame's step starts from there whatever part of it the view moves.
        Body(client).transform().position(at);
        Body(client).transform().rotation(facing);
        client.ReplacePosition(at);
        client.ReplaceRotation(facing);
        // Being within a metre is enough, so a swimmer turns for the next point without touching
        // this one.
        if (glm::distance(at, goal) > kReach) continue;

        // Index 1 leads to 2, and 2 back to 1; point 0 is not visited again.
        const int next = current + 1 >= 3 ? 1 : current + 1;
        // The next point is 2 just when point 1 has been reached, so laps are counted at that end.
        // A count of 3 drops to 2 on first arrival, to 1 after a trip to point 2 and back, and to
        // 0 after another, where the swim ends.
        if (next == 2) {
            const int left = client.clientSwimmingPoolWorkoutCount().value - 1;
            if (left <= 0) {
                client.isClientWorkoutProcess(false);
                client.ReplaceClientSwimmingPoolWorkout(false);
            }
            // The finish system takes a swimmer whose count is 0, so the last value has to be
            // stored as well as the flag cleared.
            client.ReplaceClientSwimmingPoolWorkoutCount(left);
        }
        client.ReplaceClientCurrentPointSwimming(next);
    }
}

ClientFinishSwimmingWorkoutReactSystem::ClientFinishSwimmingWorkoutReactSystem(
    GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::ClientWorkoutProcess().Removed()),
      _gameContext(gameContext) {}

// A golf workout clears the same process flag when it ends, so the swimming count tells which
// removals mean that laps are done.
bool ClientFinishSwimmingWorkoutReactSystem::Filter(const GameEntity& client) const {
    return client.hasClientSwimmingPoolWorkoutCount() &&
           client.clientSwimmingPoolWorkoutCount().value == 0;
}

void ClientFinishSwimmingWorkoutReactSystem::Execute(ecs::Entities<GameEntity> clients) {
    for (GameEntity& client : clients) {
        const GameEntity& point = PointOf(_gameContext, client);
        // Overwrites the treading spot with the edge, which ClientGetOutFromPoolProcessSystem
        // takes as its goal.
        client.ReplaceClientServicePointPosition(
            Spot(point.servicePointClientWaitingPoint().value).transform().position());
        client.isClientGetOutOffPool(true);
    }
}

ClientGetOutFromPoolProcessSystem::ClientGetOutFromPoolProcessSystem(GameContext& gameContext)
    : _clients(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Client, GameComponentsLookup::ClientSwimmingSpeed,
           GameComponentsLookup::ClientServicePointPosition,
           GameComponentsLookup::ClientGetOutOffPool}))) {}

// Swims to the edge at the current depth, then lifts the swimmer out and hands it on to leaving.
void ClientGetOutFromPoolProcessSystem::Execute() {
    const float step = Platform::Time().deltaTime();
    for (ecs::Entity* entity : _clients.Members()) {
        auto& client = static_cast<GameEntity&>(*entity);
        const glm::vec3 edge = client.clientServicePointPosition().value;
        const glm::vec3 from = Body(client).transform().position();
        // It swims to the edge at the depth it swims at, head first: rising towards the edge's
        // height on the way would lift it out of the water, lying flat in the air.
        const glm::vec3 inWater{edge.x, from.y, edge.z};
        const glm::vec3 at = MoveTowards(from, inWater, step * client.clientSwimmingSpeed().value);
        Body(client).transform().position(at);
        client.ReplacePosition(at);
        // On the goal itself there is no direction to look in, so the last facing is kept.
        if (glm::distance(at, inWater) > 0.0f) {
            const glm::quat facing = GameTools::LookAtTarget(inWater, at);
            Body(client).transform().rotation(facing);
            client.ReplaceRotation(facing);
        }
        // Both points share a height, so this measures the level distance alone; a deep pool does
        // not keep the swimmer from getting out.
        if (glm::distance(at, inWater) > kReach) continue;

        // Out on the edge: standing at its height, not sunk to where the water left it.
        const glm::vec3 out{at.x, edge.y, at.z};
        // Just the height changes: with the edge at (0, 0, 0), a swimmer stopping at (0.8, -1.2,
        // 0) comes out at (0.8, 0, 0).
        Body(client).transform().position(out);
        client.ReplacePosition(out);
        // The stored spot has served its purpose, and without a position the client no longer
        // matches this system's group.
        client.RemoveClientServicePointPosition();
        if (client.hasClientServicePointRotation()) client.RemoveClientServicePointRotation();
        // Given back after the body stands at the edge's height, so navigation takes over from
        // there and not from the water.
        if (client.hasNavigationAgent() && client.navigationAgent().value)
            client.navigationAgent().value->movement(true);
        client.isClientGetOutOffPool(false);
        // The lap system has cleared this flag already when the count ran out; the workout state,
        // though, has lasted through the way out and ends here.
        client.isClientWorkoutProcess(false);
        client.isClientStateWorkout(false);
        client.isClientStateLeaving(true);
    }
}

}  // namespace Game
