/*
 * Keeps local position, rotation and scale as the source of truth and works out world values from
 * them on demand, up the parent chain. Bits in _kept say which world values are current. Reading a
 * value also makes the parent keep what it was built from, so a transform that keeps nothing has
 * nothing kept below it. Setters end in Moved, which relies on that rule to stop early, and
 * otherwise clears the bits, tells the followers and goes on to the children.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/scene_object.h"

namespace engine {

Transform* Transform::parent() const {
    SceneObject* parentObject = _object.parent();
    return parentObject ? &parentObject->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    _object.SetParent(parent ? &parent->object() : nullptr, keepWorld);
}

void Transform::Moved() {
    // Nothing below keeps a value that this one does not: see Kept.
    if (_kept == 0) return;
    // Cleared before the followers are told, so one that reads its object inside the callback gets
    // the new place. Two sets with no read between them count as one move: the second finds zero
    // and returns.
    _kept = 0;
    ++_moves;
    // Every follower that read this transform since it was last told is told now; the others
    // were told already and have not acted yet.
    for (MoveFollower* follower = _followers; follower; follower = follower->_nextFollower)
        follower->ObjectMoved();
    for (SceneObject* child : _object.children()) child->transform().Moved();
}

// Puts the follower at the head, so the last added is told first. It has a single link, so it must
// not be in a list already: adding it again would overwrite that link.
void Transform::AddFollower(MoveFollower& follower) {
    follower._nextFollower = _followers;
    _followers = &follower;
}

void Transform::TellActivity() {
    // The next link is read after the callback returns, so a follower has to stay in the list
    // while it is being told.
    for (MoveFollower* follower = _followers; follower; follower = follower->_nextFollower)
        follower->ActivityChanged();
}

void Transform::TellDestroyed() {
    for (MoveFollower* follower = _followers; follower; follower = follower->_nextFollower)
        follower->ObjectDestroyed();
}

void Transform::DropFollowers() {
    while (MoveFollower* follower = _followers) {
        // The head moves on before the link is cleared; clearing first would lose the rest of the
        // list.
        _followers = follower->_nextFollower;
        follower->_nextFollower = nullptr;
    }
}

void Transform::RemoveFollower(MoveFollower& follower) {
    // Walks the links rather than the followers, so taking off the head needs no special case. A
    // follower that isn't listed changes nothing.
    for (MoveFollower** at = &_followers; *at; at = &(*at)->_nextFollower) {
        if (*at != &follower) continue;
        *at = follower._nextFollower;
        follower._nextFollower = nullptr;
        return;
    }
}

void Transform::localRotation(glm::quat rotation) {
    _localRotation = SafeNormalize(rotation);
    Moved();
}

glm::vec3 Transform::position() const {
    // No world position is kept, so the read is marked by hand; without the mark the next Moved
    // could return early and leave followers untold.
    _kept |= kRead;
    const Transform* above = parent();
    return above ? glm::vec3(above->worldMatrix() * glm::vec4(_localPosition, 1.0f))
                 : _localPosition;
}

void Transform::position(glm::vec3 world) {
    const Transform* above = parent();
    _localPosition = above ? above->InverseTransformPoint(world) : world;
    Moved();
}

glm::quat Transform::rotation() const {
    if (!(_kept & kRotation)) {
        const Transform* above = parent();
        // The parent's turn goes on the left: a parent at 90 degrees about Y and a local 90 about
        // Y give 180.
        _worldRotation = above ? above->rotation() * _localRotation : _localRotation;
        _kept |= kRotation;
    }
    return _worldRotation;
}

void Transform::rotation(glm::quat world) {
    const Transform* above = parent();
    // Takes the parent's turn out first: under a parent at 30 degrees about Y, asking for 90
    // stores a local 60.
    localRotation(above ? glm::inverse(above->rotation()) * world : world);
}

glm::vec3 Transform::lossyScale() const {
    if (!(_kept & kScale)) {
        const Transform* above = parent();
        // Multiplied axis by axis: a parent at (2, 1, 1) over a local (3, 1, 1) gives (6, 1, 1).
        _worldScale = above ? above->lossyScale() * _localScale : _localScale;
        _kept |= kScale;
    }
    return _worldScale;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes, not its parent's.
    localRotation(_localRotation * EulerDegrees(eulerDegrees));
}

// A point is scaled first, then turned, then moved: with position (5, 0, 0), scale 2 and no turn,
// (1, 0, 0) lands on (7, 0, 0).
glm::mat4 Transform::localMatrix() const {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), _localPosition);
    matrix *= glm::toMat4(_localRotation);
    return glm::scale(matrix, _localScale);
}

glm::mat4 Transform::worldMatrix() const {
    if (!(_kept & kMatrix)) {
        const Transform* above = parent();
        _world = above ? above->worldMatrix() * localMatrix() : localMatrix();
        _kept |= kMatrix;
    }
    return _world;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

// Needs a world matrix that can be inverted, so no scale on the way up may be zero.
glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}

}  // namespace engine
