#include "engine/bindings/navigation_agent.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/bindings/world_bindings.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265359f;
// Slower than this, a walker is standing: it keeps facing the way it faced.
constexpr float kTurningSpeed = 0.1f;  // metres per second

}  // namespace

void NavigationAgent::Describe(Fields& fields) {
    WorldMember::Describe(fields);
    fields.Number("radius", _settings.radius).Min(0.01);
    fields.Number("speed", _settings.maxSpeed).Min(0.01);
    fields.Number("acceleration", _settings.maxAcceleration).Min(0.01);
    fields.Enum("priority", _settings.priority,
                {{"Normal", int(AgentPriority::Normal)}, {"Vip", int(AgentPriority::Vip)}});
    fields.Number("turnSpeed", _turnSpeed).Min(0);
    fields.Bool("driven", _driven);
}

void NavigationAgent::settings(const AgentSettings& settings) {
    if (!_agent.empty() && bindings()) bindings()->navigation().Update(_agent, settings);
    _settings = settings;
}

void NavigationAgent::destination(glm::vec3 point) {
    _destination = point;
    _arrived = false;
    if (!_agent.empty() && bindings())
        bindings()->navigation().SetDestination(_agent, glm::vec2(point.x, point.z));
}

void NavigationAgent::ClearDestination() {
    _destination.reset();
    _arrived = true;
    if (!_agent.empty() && bindings()) bindings()->navigation().ClearDestination(_agent);
}

bool NavigationAgent::arrived() const {
    if (_agent.empty() || !bindings()) return _arrived;
    return bindings()->navigation().arrived(_agent);
}

glm::vec2 NavigationAgent::velocity() const {
    if (_agent.empty() || !bindings()) return glm::vec2(0.0f);
    return bindings()->navigation().velocity(_agent);
}

void NavigationAgent::Join(WorldBindings& bindings, glm::vec3 at) {
    _agent = bindings.navigation().AddAgent(_settings, glm::vec2(at.x, at.z));
    if (_destination && !_arrived)
        bindings.navigation().SetDestination(_agent, glm::vec2(_destination->x, _destination->z));
    _written = at;
    Following(true);
}

void NavigationAgent::Sync(WorldBindings& bindings) {
    // Told: the object may stand elsewhere now.
    _standing = false;
    if (!wanted() || !_moving) {
        Remove(bindings);
        return;
    }
    const glm::vec3 at = transform().position();
    if (_driven) {
        Drive(bindings, at);
    } else if (_agent.empty()) {
        Join(bindings, at);
    } else if (at != _written) {
        // Moved by code: stand the walker there, walking on to the same goal.
        _arrived = bindings.navigation().arrived(_agent);
        bindings.navigation().Remove(_agent);
        Join(bindings, at);
    }
}

void NavigationAgent::Drive(WorldBindings& bindings, glm::vec3 at) {
    const glm::vec2 ground(at.x, at.z);
    glm::vec2 velocity(0.0f);
    if (_agent.empty()) {
        _agent = bindings.navigation().AddAgent(_settings, ground);
        Following(true);
    } else if (bindings.lastStepSeconds() > 0.0f) {
        // As fast as the object moved over the last step; a jump (a teleport) would read as a
        // dash, so anything beyond the walker's pace is cut to it.
        velocity = (ground - glm::vec2(_written.x, _written.z)) / bindings.lastStepSeconds();
        const float speed = std::hypot(velocity.x, velocity.y);
        if (speed > _settings.maxSpeed) velocity *= _settings.maxSpeed / speed;
    }
    bindings.navigation().Drive(_agent, ground, velocity);
    _written = at;
    // The object leads: where it stands is read every frame, moved or not, for its speed.
    Tell();
}

void NavigationAgent::Follow(WorldBindings& bindings) {
    if (_agent.empty() || _driven) return;
    const NavigationWorld& navigation = bindings.navigation();
    const glm::vec2 ground = navigation.position(_agent);
    const glm::vec2 walk = navigation.velocity(_agent);
    const bool turns = _turnSpeed > 0.0f && std::hypot(walk.x, walk.y) >= kTurningSpeed;
    // Put back where it stood by a move that changed nothing, and told of no move since,
    // the object would be moved to the same values again: a standing walker is left alone.
    if (_standing && !told() && !turns && ground == _stoodAt) return;
    const glm::vec3 at = transform().position();
    const glm::vec3 local = transform().localPosition();
    // The turn is worked out from the facing before the move, which the move leaves as it is.
    float yaw = 0.0f;
    if (turns) {
        const glm::vec3 forward = transform().forward();
        const float facing = std::atan2(forward.x, forward.z);
        const float wanted = std::atan2(walk.x, walk.y);
        const float turn = std::remainder(wanted - facing, 2.0f * kPi);
        const float most = glm::radians(_turnSpeed) * bindings.lastStepSeconds();
        yaw = facing + std::fmax(-most, std::fmin(most, turn));
    }
    MoveObject(glm::vec3(ground.x, at.y, ground.y));
    if (turns) TurnObject(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    _written = transform().position();
    _standing = !turns && transform().localPosition() == local;
    _stoodAt = ground;
}

void NavigationAgent::Remove(WorldBindings& bindings) {
    if (_agent.empty()) return;
    _arrived = bindings.navigation().arrived(_agent);
    bindings.navigation().Remove(_agent);
    _agent = AgentId();
    Following(false);
}

}  // namespace engine
