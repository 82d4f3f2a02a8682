#pragma once
// Where a scene object is: position, rotation and scale relative to its parent.
// World values are worked out from the parent chain when first asked and kept until the object
// or a parent moves: a change tells the transforms below it that what they keep is stale, so
// a frame works out again only what is under a node that changed. The values are the same as
// working them out afresh each time, to the bit. What follows an object (a world member) is
// told of its moves the same way, instead of reading where the object is to see whether it
// moved (see MoveFollower).
// Axes: +X right, +Y up, +Z forward (left-handed). Distances in metres.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

// Follows where an object is: a body, a walker, a fixed shape. Once it reads a world value of
// its object, the next change of it (the object or a node above it moving, turning, scaling or
// going under another parent) tells it, from inside the change. After that it may or may not
// hear of further changes until a world value of the object is read again (by it or anyone),
// so what is told keeps one mark, acts on it later, and reads the object when it does.
//
// A follower is also told each time its object becomes active or inactive in the hierarchy
// (destroying counts), whatever it read: a drawn node hides and shows with its object. And it is
// told once that its object is destroyed, active or not, as soon as the object is marked and
// before any other notice: what holds the object itself rather than its id lets go of it then,
// at the moment a lookup by id starts to find nothing.
class MoveFollower {
public:
    virtual ~MoveFollower() = default;
    virtual void ObjectMoved() = 0;
    virtual void ActivityChanged() {}
    virtual void ObjectDestroyed() {}

private:
    friend class Transform;
    MoveFollower* _nextFollower = nullptr;
};

class Transform {
public:
    explicit Transform(SceneObject& object) : _object(object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return _object; }
    Transform* parent() const;
    // Moves the object under `parent` (null for a root). With keepWorld the object stays where
    // it is in the world; without, its local values are kept and it moves with the new parent.
    void SetParent(Transform* parent, bool keepWorld = true);

    glm::vec3 localPosition() const { return _localPosition; }
    void localPosition(glm::vec3 position) {
        _localPosition = position;
        Moved();
    }
    glm::quat localRotation() const { return _localRotation; }
    void localRotation(glm::quat rotation);  // normalised; a zero quaternion becomes identity
    glm::vec3 localScale() const { return _localScale; }
    void localScale(glm::vec3 scale) {
        _localScale = scale;
        Moved();
    }

    glm::vec3 position() const;
    void position(glm::vec3 world);
    glm::quat rotation() const;
    void rotation(glm::quat world);
    // The world scale, ignoring the skew that a rotated parent with uneven scale would add.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;  // world +Z of the object
    glm::vec3 right() const;    // world +X
    glm::vec3 up() const;       // world +Y

    // Turns by Euler angles in degrees about the object's own axes (see EulerDegrees).
    void Rotate(glm::vec3 eulerDegrees);

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;

    // Changes whenever the object's place in the world may have changed (it or a parent moved,
    // turned, scaled or went under another parent) after a world value of it was read. What
    // follows an object reads where it is, then keeps this; while it is the same, the object
    // has not moved.
    uint32_t moves() const { return _moves; }
    // Tells this transform and those below it that their world values are stale, and their
    // followers that the object moved. The setters and SetParent call it.
    void Moved();

    // Tells `follower` of this object's moves until it is taken off again; a follower follows
    // one object, and leaves before its object is freed. Destroying the object takes every
    // follower off at once (what is destroyed moves no more), so leaving it then is harmless.
    void AddFollower(MoveFollower& follower);
    void RemoveFollower(MoveFollower& follower);

private:
    friend class Scene;
    // From the scene: the object's activity in the hierarchy changed.
    void TellActivity();
    // From the scene, as the object is destroyed: tells the followers, then takes them off.
    void TellDestroyed();
    void DropFollowers();

    // Which world values are kept, and whether one was read (see moves): while none is, nothing
    // below reads one either, so a move stops there.
    enum Kept : uint8_t { kMatrix = 1, kRotation = 2, kScale = 4, kRead = 8 };

    SceneObject& _object;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _world{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 _worldScale{1.0f};
    mutable uint8_t _kept = 0;
    uint32_t _moves = 0;
    MoveFollower* _followers = nullptr;  // a list through the followers themselves
};

}  // namespace engine
