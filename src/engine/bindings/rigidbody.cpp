#include "engine/bindings/rigidbody.h"

#include <glm/common.hpp>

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
        _lastBody = _body;
        bindings.physics().velocity(_body, _velocity);
        _written = at;
    } else if (at != _written) {
        bindings.physics().position(_body, glm::vec2(at.x, at.z));
        _written = at;
    }
}

void Rigidbody::Follow(WorldBindings& bindings) {
    if (_body.empty()) return;
    const PhysicsWorld& physics = bindings.physics();
    // The world is stepped a step at a time, which leaves its drawn pose at the pose before the
    // last step; the bindings know how far the frame is into the next one.
    const glm::vec2 drawn =
        glm::mix(physics.drawPosition(_body), physics.position(_body), bindings.interpolation());
    const glm::vec3 at = transform().position();
    _written = glm::vec3(drawn.x, at.y, drawn.y);
    transform().position(_written);
    // Reading back through the parent chain may round; compare against what reads back.
    _written = transform().position();
    _velocity = physics.velocity(_body);
}

void Rigidbody::Remove(WorldBindings& bindings) {
    if (_body.empty()) return;
    _velocity = bindings.physics().velocity(_body);
    bindings.physics().Remove(_body);
    _body = BodyId();
}

Rigidbody* FindRigidbody(const WorldBindings& bindings, BodyId body) {
    if (body.empty()) return nullptr;
    for (WorldMember* member : bindings.members()) {
        Rigidbody* rigidbody = dynamic_cast<Rigidbody*>(member);
        if (rigidbody && rigidbody->lastBody() == body) return rigidbody;
    }
    return nullptr;
}

}  // namespace engine
