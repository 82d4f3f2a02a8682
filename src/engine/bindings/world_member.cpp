/*
 * Keeps behaviours in step with the physics and navigation worlds. Waking, enabling, disabling or
 * a moved transform only queues the member through Tell; its Sync does the work later, where a
 * placed member compares its pose with the one it was placed at and, if needed, is taken out and
 * placed again. Awake has to come first, because Tell and Following do nothing until the member
 * has joined its bindings.
 */
#include "engine/bindings/world_member.h"

#include <cmath>

#include "engine/bindings/world_bindings.h"
#include "engine/scene/scene_object.h"

namespace engine {

void WorldMember::Awake() {
    WorldBindings::Require(scene(), "a physics or navigation behaviour").Join(*this);
    transform().AddFollower(*this);
    Tell();
}

void WorldMember::OnEnable() {
    Tell();
}

void WorldMember::OnDisable() {
    Tell();
}

void WorldMember::OnDestroy() {
    transform().RemoveFollower(*this);
    if (!_bindings) return;
    // Out of its world first, while the member still belongs to the bindings that Remove works on.
    Remove(*_bindings);
    _bindings->Leave(*this);
}

void WorldMember::ObjectMoved() {
    if (!_writing) Tell();
}

void WorldMember::Tell() {
    if (_told || !_bindings) return;
    _told = true;
    _bindings->_told.push_back(this);
}

void WorldMember::Following(bool on) {
    if (on == _following || !_bindings) return;
    _following = on;
    _bindings->Following(*this, on);
}

void WorldMember::MoveObject(glm::vec3 position) {
    // While this is set ObjectMoved ignores what it hears, so the member's own write does not
    // queue it for another Sync.
    _writing = true;
    transform().position(position);
    _writing = false;
}

void WorldMember::TurnObject(const glm::quat& rotation) {
    _writing = true;
    transform().rotation(rotation);
    _writing = false;
}

GroundPose WorldMember::pose() const {
    const Transform& at = transform();
    const glm::vec3 position = at.position();
    const glm::vec3 forward = at.forward();
    const glm::vec3 scale = at.lossyScale();
    GroundPose pose;
    pose.position = glm::vec2(position.x, position.z);
    // Looking straight up or down leaves no forward on the ground: call that no turn.
    pose.yaw = forward.x == 0.0f && forward.z == 0.0f ? 0.0f : std::atan2(forward.x, forward.z);
    pose.scale = glm::vec2(std::abs(scale.x), std::abs(scale.z));
    return pose;
}

bool WorldMember::wanted() const {
    return object().activeInHierarchy();
}

void PlacedMember::Sync(WorldBindings& bindings) {
    if (!wanted()) {
        Remove(bindings);
        return;
    }
    // The cheap test comes first: with the same move stamp and no changed field, the pose need not
    // be worked out.
    if (_placed && !_changed && transform().moves() == _placedMoves) return;
    const GroundPose now = pose();
    _placedMoves = transform().moves();
    // An object that moved away and back since the last Sync stays placed; its new stamp is
    // already stored, so the next Sync can stop at the test above.
    if (_placed && !_changed && now == _placedAt) return;
    Remove(bindings);
    Place(bindings, now);
    _placed = true;
    _changed = false;
    _placedAt = now;
}

void PlacedMember::Remove(WorldBindings& bindings) {
    if (!_placed) return;
    _placed = false;
    Unplace(bindings);
}

glm::vec2 GroundPoint(const GroundPose& pose, glm::vec2 local) {
    // Turning by the yaw takes +Z toward +X, as the physics and navigation worlds turn.
    const glm::vec2 scaled = local * pose.scale;
    const float c = std::cos(pose.yaw);
    const float s = std::sin(pose.yaw);
    // For a yaw of a quarter turn c is 0 and s is 1, so at scale 1 the local point (0, 1) lands at
    // (1, 0) from the object.
    return pose.position + glm::vec2(scaled.x * c + scaled.y * s, -scaled.x * s + scaled.y * c);
}

void ShapedMember::Describe(Fields& fields) {
    PlacedMember::Describe(fields);
    fields.Enum("shape", _shape,
                {{"Box", int(AreaShape::Box)}, {"Circle", int(AreaShape::Circle)}});
    fields.Vector("size", _size).Min(0.01);
    fields.Number("radius", _radius).Min(0.01);
    fields.Vector("centre", _centre);
}

void ShapedMember::box(glm::vec2 size) {
    _shape = AreaShape::Box;
    _size = size;
    Changed();
}

void ShapedMember::circle(float radius) {
    _shape = AreaShape::Circle;
    _radius = radius;
    Changed();
}

void ShapedMember::centre(glm::vec2 local) {
    _centre = local;
    Changed();
}

}  // namespace engine
