/*
 * Moves the player by the joystick and works out when it stands idle. The stick's direction
 * becomes a rotation and a velocity, and a finger that lifts zeroes the velocity. The observer
 * turns velocity into the stopped flag and the time the stop began, and the idleness system reads
 * those two to decide when the idle play may start. The systems share nothing but the player's
 * components.
 */
#include "player/movement/player_move_systems.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/platform/services.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"

namespace Game {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Turns `from` towards `to` by at most `maxDegrees`, along the shorter way.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, so the sign is dropped to measure the
    // shorter way. The cap at 1 keeps rounding from pushing acos out of its domain, which would
    // give NaN.
    const float dot = std::min(std::fabs(glm::dot(from, to)), 1.0f);
    const float angle = 2.0f * std::acos(dot) * kDegreesPerRadian;
    // An angle of 90 with a limit of 15 goes a sixth of the way; an angle within the limit lands
    // exactly on the target.
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

// The forward axis of the player's object now, or +Z when its object is gone.
glm::vec3 Forward(const GameEntity& player) {
    if (!player.hasTransform()) return glm::vec3(0.0f, 0.0f, 1.0f);
    const engine::SceneObject* object = player.transform().value.get();
    return object ? object->transform().forward() : glm::vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace

PlayerGamePadMoveSystem::PlayerGamePadMoveSystem(GameContext& gameContext)
    : ReactiveSystem(gameContext, GameMatcher::GamePadDirection().Added()),
      _players(gameContext.GetGroup(GameMatcher::AllOf(
          {GameComponentsLookup::Player, GameComponentsLookup::Position,
           GameComponentsLookup::Rotation, GameComponentsLookup::MoveSpeed,
           GameComponentsLookup::TurnSpeed, GameComponentsLookup::PlayerAcceleration}))) {}

void PlayerGamePadMoveSystem::Execute(ecs::Entities<GameEntity> gamePads) {
    for (GameEntity& gamePad : gamePads) {
        if (!gamePad.hasGamePadDirection()) continue;
        const glm::vec2 direction = gamePad.gamePadDirection().value;
        const float squaredLength = glm::dot(direction, direction);
        for (ecs::Entity* entity : _players.Members()) {
            auto& player = static_cast<GameEntity&>(*entity);
            // A centred stick has no angle, so the player keeps its facing; the velocity below is
            // still written.
            if (squaredLength != 0.0f) {
                // Stick up faces +Z, stick right +X: a positive angle turns +Z towards +X.
                const float degrees = std::atan2(direction.x, direction.y) * kDegreesPerRadian;
                // Stick right, (1, 0), gives atan2(1, 0), or 90 degrees, and stick down gives 180.
                const glm::quat target =
                    glm::angleAxis(degrees / kDegreesPerRadian, glm::vec3(0.0f, 1.0f, 0.0f));
                // The turn speed serves as the limit in degrees for this one run; no frame time
                // enters.
                const glm::quat turned =
                    RotateTowards(player.rotation().value, target, player.turnSpeed().value);
                player.ReplaceRotation(turned);
            }
            const float speed = player.moveSpeed().value;
            // The curve is sampled at the squared length, so a stick pushed halfway reads it at
            // 0.25 and not at 0.5.
            const float fraction = player.playerAcceleration().value.Evaluate(squaredLength);
            // The player moves the way its object faces, not the way the stick points, so a sharp
            // change of direction becomes a curve while it turns.
            const glm::vec3 velocity = Forward(player) * speed * fraction;
            player.ReplaceVelocity(velocity);
            // This is a ratio of squares: at half of the move speed it is 0.25.
            player.ReplaceRelativeSpeed(glm::dot(velocity, velocity) / (speed * speed));
        }
    }
}

PlayerEndMoveReactSystem::PlayerEndMoveReactSystem(InputContext& inputContext,
                                                   GameContext& gameContext)
    : ReactiveSystem(inputContext, InputMatcher::TouchPhase().Added()),
      _players(gameContext.GetGroup(GameMatcher::Player())) {}

bool PlayerEndMoveReactSystem::Filter(const InputEntity& touch) const {
    if (!touch.hasTouchPhase()) return false;
    const engine::TouchPhase phase = touch.touchPhase().value;
    // A canceled touch stops the player just as a lifted one does.
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
}

void PlayerEndMoveReactSystem::Execute(ecs::Entities<InputEntity>) {
    // The touches themselves aren't looked at: one that ends is enough to stop all players.
    for (ecs::Entity* entity : _players.Members()) {
        auto& player = static_cast<GameEntity&>(*entity);
        player.ReplaceVelocity(glm::vec3(0.0f));
        player.ReplaceRelativeSpeed(0.0f);
    }
}

PlayerMoveObserverSystem::PlayerMoveObserverSystem(GameContext& gameContext)
    : _players(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Player, GameComponentsLookup::Velocity,
                              GameComponentsLookup::Stop}))) {}

void PlayerMoveObserverSystem::Execute() {
    for (ecs::Entity* entity : _players.Members()) {
        auto& player = static_cast<GameEntity&>(*entity);
        const glm::vec3 velocity = player.velocity().value;
        // The negated comparison counts a NaN velocity as stopped.
        player.isStopped(!(glm::dot(velocity, velocity) > 0.0f));
        const float since = player.stop().time;
        // A time of 0 stands for moving. The clock is therefore read once when a stop begins, and
        // the stamp then stays until the player moves: a stop at 12 s reads 12 throughout.
        if (player.isStopped() && since == 0.0f)
            player.ReplaceStop(Platform::Time().timeSinceStart());
        else if (!player.isStopped() && since > 0.0f)
            player.ReplaceStop(0.0f);
    }
}

PlayerIdlenessSystem::PlayerIdlenessSystem(GameContext& gameContext)
    : _players(gameContext.GetGroup(
          GameMatcher::AllOf({GameComponentsLookup::Player, GameComponentsLookup::Stop,
                              GameComponentsLookup::ItemsInHandsState}))) {}

void PlayerIdlenessSystem::Execute() {
    const float now = Platform::Time().timeSinceStart();
    for (ecs::Entity* entity : _players.Members()) {
        auto& player = static_cast<GameEntity&>(*entity);
        if (player.itemsInHandsState().value) return;
        if (!player.isStopped()) {
            // While this flag is set, a moving player needs nothing more, so the resets below
            // aren't repeated.
            if (player.isStopIdleness()) return;
            // Clears the wait left from the last idle play, so the next stop is timed from its own
            // start alone.
            _delay = 0.0f;
            player.isStopIdleness(true);
            player.isPlayIdleness(false);
            return;
        }
        if (now < _delay) return;
        if (now < player.stop().time + IdlenessTime) return;
        // Spaces out repeats within one stop: were IdlenessTime 5 s, a stop at 12 s would set the
        // flag at 17 s and not again before 22 s.
        _delay = now + IdlenessTime;
        player.isPlayIdleness(true);
    }
}

}  // namespace Game
