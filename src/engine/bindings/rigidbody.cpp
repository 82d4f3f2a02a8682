/*
 * Ties a scene object to a circular body in the flat physics world, with an optional height of its
 * own for bodies that fall. Sync adds, moves or removes the body to match the object, FixedStep
 * advances the height with each physics step, and Follow writes the blended pose back to the
 * object. _written holds the position last exchanged, and Sync takes any difference from it as a
 * move made by code. While there is no body, _velocity and _pendingRise hold the motion it will
 * start with.
 */
#include "engine/bindings/rigidbody.h"

#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>

#include "engine/bindings/world_bindings.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Rigidbody::Describe(Fields& fields) {
    WorldMember::Describe(fields);
    fields.Number("radius", _settings.radius).Min(0.01);
    fields.Text("tag", _settings.tag);
    fields.Enum("kind", _settings.kind,
                {{"Dynamic", int(BodyKind::Dynamic)}, {"Kinematic", int(BodyKind::Kinematic)}});
    fields.Number("density", _settings.density).Min(0.001);
    fields.Number("friction", _settings.friction).Min(0);
    fields.Number("restitution", _settings.restitution).Min(0);
    fields.Number("linearDamping", _settings.linearDamping).Min(0);
    fields.Bool("falls", _falls);
    fields.Number("bounce", _bounce).Min(0).Max(0.95);
    fields.Number("rollingDamping", _rollingDamping).Min(0);
    fields.Number("gravity", _gravity).Min(0.01);
}

float Rigidbody::mass() const {
    // The mass of a disc, density times area: density 1 and radius 0.5 give about 0.785.
    return _settings.density * glm::pi<float>() * _settings.radius * _settings.radius;
}

void Rigidbody::Push(glm::vec3 amount, PushMode mode) {
    // Checked before anything changes, so a NaN or infinity never reaches the stored velocity or
    // the physics world.
    if (!std::isfinite(amount.x) || !std::isfinite(amount.y) || !std::isfinite(amount.z))
        throw std::invalid_argument(object().path() + ": a body is pushed by a finite amount");
    // An impulse is shared out over the mass, so 2 on a mass of 4 adds 0.5 to the speed. In the
    // other mode the amount is the change of speed itself.
    const glm::vec3 change = mode == PushMode::Impulse ? amount / mass() : amount;
    velocity(velocity() + glm::vec2(change.x, change.z));
    if (!_falls) return;
    if (_height)
        _height->Throw(_height->height(), _height->verticalSpeed() + change.y);
    else
        _pendingRise += change.y;
}

glm::vec2 Rigidbody::velocity() const {
    if (_body.empty() || !bindings()) return _velocity;
    return bindings()->physics().velocity(_body);
}

void Rigidbody::velocity(glm::vec2 metresPerSecond) {
    _velocity = metresPerSecond;
    if (!_body.empty() && bindings()) bindings()->physics().velocity(_body, metresPerSecond);
}

void Rigidbody::Sync(WorldBindings& bindings) {
    if (!wanted()) {
        Remove(bindings);
        return;
    }
    const glm::vec3 at = transform().position();
    if (_body.empty()) {
        BodySettings settings = _settings;
        settings.position = glm::vec2(at.x, at.z);
        _body = bindings.physics().AddBody(settings);
        // _lastBody outlives Remove, so a body that joins again is announced together with the
        // handle it had before.
        bindings.Named(*this, _lastBody, _body);
        _lastBody = _body;
        bindings.physics().velocity(_body, _velocity);
        if (_falls) {
            _height.emplace(_settings.radius, _bounce, _gravity);
            _height->Throw(at.y, _pendingRise);
            // Both ends of the blend in Follow start at the same height, so the first frame does
            // not slide in from an old one.
            _heightBefore = _height->height();
        }
        _pendingRise = 0.0f;
        _written = at;
        Following(true);
    } else if (at != _written) {
        bindings.physics().position(_body, glm::vec2(at.x, at.z));
        // The height is thrown anew only when y itself was changed; a sideways move leaves a
        // bounce in progress alone. The vertical speed is kept either way.
        if (_height && at.y != _written.y) {
            _height->Throw(at.y, _height->verticalSpeed());
            _heightBefore = _height->height();
        }
        _written = at;
    }
}

void Rigidbody::FixedStep(float stepSeconds) {
    if (_body.empty() || !_height || !bindings()) return;
    // Must be taken before the step: Follow blends from this height to the new one.
    _heightBefore = _height->height();
    _height->Step(stepSeconds);
    if (_height->resting() && _rollingDamping > 0.0f) {
        // As the world's own damping slows a body: v / (1 + step * damping) each step.
        PhysicsWorld& physics = bindings()->physics();
        // With a step of 0.02 and a damping of 2, the velocity is divided by 1.04. This applies
        // only at rest on the ground, so a body in the air keeps its sideways speed.
        physics.velocity(_body, physics.velocity(_body) / (1.0f + stepSeconds * _rollingDamping));
    }
}

void Rigidbody::Follow(WorldBindings& bindings) {
    if (_body.empty()) return;
    const PhysicsWorld& physics = bindings.physics();
    // The world is stepped a step at a time, which leaves its drawn pose at the pose before the
    // last step; the bindings know how far the frame is into the next one.
    const glm::vec2 drawn =
        glm::mix(physics.drawPosition(_body), physics.position(_body), bindings.interpolation());
    float y = transform().position().y;
    // A height going from 1 to 0.8 at an interpolation of 0.25 is drawn at 0.95. Without a height,
    // the object keeps its own y.
    if (_height) y = glm::mix(_heightBefore, _height->height(), bindings.interpolation());
    _written = glm::vec3(drawn.x, y, drawn.y);
    MoveObject(_written);
    // Reading back through the parent chain may round; compare against what reads back.
    _written = transform().position();
    _velocity = physics.velocity(_body);
}

void Rigidbody::Remove(WorldBindings& bindings) {
    if (_body.empty()) return;
    // Read while the body still exists, so that it can return with the same ground velocity. The
    // vertical speed goes with _height, and a body that returns starts with only the rise pushed
    // into it meanwhile.
    _velocity = bindings.physics().velocity(_body);
    bindings.physics().Remove(_body);
    _body = BodyId();
    _height.reset();
    Following(false);
}

Rigidbody* FindRigidbody(const WorldBindings& bindings, BodyId body) {
    // An empty handle gives null without asking the bindings.
    if (body.empty()) return nullptr;
    return bindings.rigidbody(body);
}

}  // namespace engine
