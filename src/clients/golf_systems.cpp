/*
 * Plays out a golf workout as two entities timed from the same moment. When a client enters the
 * workout state, the start system stores its spot and finish time and creates a separate spawner
 * that holds a shot count and the time of its next shot. The process system then pins the client
 * to the spot until the finish time, while the spawn system turns the spawner's shots into balls,
 * each with a time to be destroyed. Client and spawner hold no link to each other, so they keep in
 * step only through the start time and swing length they were both given.
 */
#include "clients/golf_systems.h"

#include <stdexcept>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "clients/golf_views.h"
#include "core/platform/services.h"
#include "core/views/scene_helpers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/time/clock.h"

namespace Game {
namespace {

// Balls leave from one metre towards -Z of the golfer's spot, whichever way the spot faces,
// so that a range is laid out along the world's axes.
const glm::vec3 kBallOffset{0.0f, 0.0f, -1.0f};

// Seconds a ball lives unless the hole takes it first.
constexpr float kBallLife = 5.0f;

// The first ball leaves this share of a swing (half a clip) after the start: at the club's
// contact in the chip.
constexpr float kFirstShot = 0.4f;

// Clients keep their point as a hash, so it is looked up at each use, and a hash that finds no
// entity throws. The client must have a service point hash: the start filter and the process group
// both ask for it.
GameEntity& PointOf(GameContext& gameContext, const GameEntity& client) {
    GameEntity* point = GetEntityWithHashCode(gameContext, client.servicePointHash().value);
    if (!point)
        throw std::logic_error("a golfer's service point " +
                               std::to_string(client.servicePointHash().value) + " is gone");
    return *point;
}

engine::SceneObject& Spot(const engine::ObjectRef& ref, const char* what) {
    engine::SceneObject* spot = ref.get();
    if (!spot) throw std::logic_error(std::string("a golf point's ") + what + " is gone");
    return *spot;
}

}  // namespace

ClientStartGolfWorkoutReactSystem::ClientStartGolfWorkoutReactSystem(GameContext& gameContext,
                                                                     const GameConfig& gameConfig)
    : ReactiveSystem(gameContext, GameMatcher::ClientStateWorkout().Added()),
      _gameContext(gameContext),
      _workoutCount(gameConfig.ClientGolfWorkoutCount()) {}

// Swimmers enter the same workout state, so the golf flag picks out the golfers. The hash is
// needed because Execute finds the point through it.
bool ClientStartGolfWorkoutReactSystem::Filter(const GameEntity& client) const {
    return client.isClient() && client.isClientGolfWorkout() && client.hasServicePointHash();
}

// One reading of the clock serves both client and spawner. The point and its spot are checked
// before anything on the client or the point changes, so a bad point throws without leaving a
// half-started golfer.
void ClientStartGolfWorkoutReactSystem::Execute(ecs::Entities<GameEntity> clients) {
    const float now = Platform::Time().timeSinceStart();
    for (GameEntity& client : clients) {
        GameEntity& point = PointOf(_gameContext, client);
        const std::vector<engine::ObjectRef>& spots = point.servicePointClientProcessPoints().value;
        if (spots.empty()) throw std::logic_error("a golf point has no spot to play on");
        const engine::SceneObject& spot = Spot(spots[0], "process point");

        point.isServicePointStartWorkoutProcess(true);
        // A client without an animator still plays its workout: the timing comes from the stored
        // clip length, not from the animator.
        if (client.hasClientAnimator() && client.clientAnimator().value)
            client.clientAnimator().value->GolfWorkout();
        client.ReplaceClientGolfWorkoutWithGolfClubIron(true);

        // A swing is half the chip clip; the workout is the count of swings.
        const float swing = client.clientGolfWorkoutGolfChipAnimationLenght().value * 0.5f;
        // With a clip of 2 seconds a swing is 1 second; a count of 5 then ends the workout 5
        // seconds from now.
        client.ReplaceDelay(now + swing * float(_workoutCount));
        client.ReplaceClientServicePointPosition(spot.transform().position());
        client.ReplaceClientServicePointRotation(spot.transform().rotation());
        client.isClientWorkoutProcess(true);

        // The spawner carries the five components that SpawnGolfBallsSystem asks for. It shares
        // the golf ball flag with real balls but has no destroy delay, which keeps it out of
        // GolfBallDestroySystem.
        GameEntity& spawner = _gameContext.CreateEntity();
        spawner.isGolfBall(true);
        // For a swing of 1 second and 5 shots, the balls are due 0.4, 1.4, 2.4, 3.4 and 4.4
        // seconds after the start, before the golfer's time is up at 5.
        spawner.AddGolfBallShotDelay(now + kFirstShot * swing);
        spawner.AddGolfBallRechargeDelay(swing);
        spawner.AddGolfBallSpawnCount(_workoutCount);
        spawner.AddPosition(spot.transform().position() + kBallOffset);
    }
}

ClientGolfWorkoutProcessSystem::ClientGolfWorkoutProcessSystem(GameContext& gameContext)
    : _gameContext(gameContext),
      _clients(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Client, GameComponentsLookup::ServicePointHash,
           GameComponentsLookup::ClientStateWorkout, GameComponentsLookup::ClientGolfWorkout,
           GameComponentsLookup::ClientWorkoutProcess, GameComponentsLookup::Delay}))) {}

// The spot is written again every frame, the last one included, so whatever else moves the golfer
// during the workout does not last.
void ClientGolfWorkoutProcessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _clients.Members()) {
        auto& client = static_cast<GameEntity&>(*entity);
        client.ReplacePosition(client.clientServicePointPosition().value);
        client.ReplaceRotation(client.clientServicePointRotation().value);
        if (now < client.delay().value) continue;

        // The finish is marked on the point, and clearing the two workout flags takes the client
        // out of this group, so the ending runs once for a workout.
        PointOf(_gameContext, client).isServicePointFinishWorkoutProcess(true);
        client.ReplaceClientGolfWorkoutWithGolfClubIron(false);
        client.isClientWorkoutProcess(false);
        client.isClientStateWorkout(false);
        client.isClientStateLeaving(true);
    }
}

SpawnGolfBallsSystem::SpawnGolfBallsSystem(GameContext& gameContext, const GameConfig& gameConfig)
    : _gameContext(gameContext),
      _golfBallView(gameConfig.GolfBallView()),
      _spawners(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::GolfBall, GameComponentsLookup::GolfBallSpawnCount,
           GameComponentsLookup::GolfBallShotDelay, GameComponentsLookup::GolfBallRechargeDelay,
           GameComponentsLookup::Position}))) {}

// Shoots for the spawners whose time has come, then either sets the next shot or destroys the
// spawner.
void SpawnGolfBallsSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _spawners.Members()) {
        auto& spawner = static_cast<GameEntity&>(*entity);
        if (now < spawner.golfBallShotDelay().value) continue;
        if (!_golfBallView) {
            // Said once per workout, not every frame: the spawner goes with its shots.
            spawner.Destroy();
            throw std::logic_error("GameConfig.golfBallView: no golf-ball template is set");
        }
        Shoot(spawner, now);
        // At most one ball a frame: shots that long frames made late are not made up.
        const int left = spawner.golfBallSpawnCount().value - 1;
        // A count of 5 goes to 4, 3, 2 and 1 after the first four shots; the fifth leaves 0 and
        // the spawner goes.
        if (left < 1) {
            spawner.Destroy();
            continue;
        }
        spawner.ReplaceGolfBallSpawnCount(left);
        // Counted from this frame, not from when the shot was due: with a recharge of 1 second, a
        // shot due at 1.4 but made at 1.45 puts the next at 2.45.
        spawner.ReplaceGolfBallShotDelay(now + spawner.golfBallRechargeDelay().value);
    }
}

void SpawnGolfBallsSystem::Shoot(const GameEntity& spawner, float now) {
    engine::Transform* parent = SpawnStack::SpawnParent();
    engine::SceneObject& copy =
        Platform::Scene().Instantiate(*_golfBallView, parent ? &parent->object() : nullptr);
    copy.transform().position(spawner.position().value);
    copy.transform().rotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Checked before the ball's entity is created, so a wrong template leaves just the copy to
    // clear away.
    auto* view = copy.GetBehaviour<GolfBallView>();
    if (!view) {
        Platform::Scene().Destroy(&copy);
        throw std::logic_error("GameConfig.golfBallView: the template has no GolfBallView");
    }
    GameEntity& ball = _gameContext.CreateEntity();
    // Binding must come before the push: Init finds the rigid body, and AddForce throws without
    // it.
    view->Init(ball);
    ball.isGolfBall(true);
    view->AddForce();
    ball.AddGolfBallDestroyDelay(now + kBallLife);
}

GolfBallDestroySystem::GolfBallDestroySystem(GameContext& gameContext)
    : _balls(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::GolfBall, GameComponentsLookup::GolfBallDestroyDelay}))) {}

// The limit is a clock time set at the shot, so a ball shot at 10 seconds goes in the first frame
// at or after 15.
void GolfBallDestroySystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _balls.Members()) {
        auto& ball = static_cast<GameEntity&>(*entity);
        if (now >= ball.golfBallDestroyDelay().value) ball.Destroy();
    }
}

}  // namespace Game
