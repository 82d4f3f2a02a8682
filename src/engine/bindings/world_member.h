#pragma once
// The base of behaviours that stand in the physics or navigation world: colliders, bodies,
// trigger areas, floors, obstacles and walkers. A member joins its scene's WorldBindings when it
// wakes (std::logic_error when the scene has none) and leaves when it is destroyed. It follows
// its object's transform: when the object moves (itself or through a parent), is enabled or
// disabled, or the member's own settings change, the member is told and goes on its bindings'
// list of what moved, once, and the bindings call its Sync before the worlds next step. A
// member that stands in its world and may move with it (a body, a walker, an area still
// carrying bodies from its last place) asks for Follow, called after each step.
//
// Poses come from the object's world transform: its position's x and z, and the yaw of its
// forward axis about +Y. Sizes are multiplied by the object's world scale on x and z.

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/behaviour.h"
#include "engine/scene/transform.h"

namespace engine {

class WorldBindings;

// Where an object stands on the ground plane, for comparing against where it stood.
struct GroundPose {
    glm::vec2 position{0.0f};  // world x, z in metres
    float yaw = 0.0f;          // radians; positive turns +Z toward +X
    glm::vec2 scale{1.0f};     // world scale on x and z

    bool operator==(const GroundPose&) const = default;
};

class WorldMember : public Behaviour, private MoveFollower {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The bindings it joined, or null before Awake and after OnDestroy.
    WorldBindings* bindings() const { return _bindings; }

    // The pose of this member's object now.
    GroundPose pose() const;

protected:
    friend class WorldBindings;

    // Puts the member in its world while its object is active in the hierarchy, takes it out
    // otherwise, and follows the object when it moved. Called after the member was told.
    virtual void Sync(WorldBindings& bindings) = 0;
    // Moves the object after the worlds stepped, while the member asks for it (Following).
    virtual void Follow(WorldBindings& /*bindings*/) {}
    // Takes the member out of its world, if it is in.
    virtual void Remove(WorldBindings& bindings) = 0;

    // Whether the member should be in its world now.
    bool wanted() const;

    // Puts the member on its bindings' list for the next Sync (once, however often told).
    void Tell();
    // Whether it is on that list now.
    bool told() const { return _told; }
    // Asks for Follow after each step, or stops asking.
    void Following(bool on);
    // Moves the object from the member's own Follow: a move that the member makes is no news
    // to it. It reads back where the object went afterwards, which also has it told of the
    // next move.
    void MoveObject(glm::vec3 position);
    void TurnObject(const glm::quat& rotation);

private:
    void ObjectMoved() override;

    WorldBindings* _bindings = nullptr;
    uint64_t _order = 0;  // when it joined: the bindings visit members in this order
    bool _told = false;
    bool _following = false;
    bool _writing = false;
};

// A member that is a fixed shape in its world (a collider, a trigger area, a floor, an obstacle):
// placed where its object stands while active, and placed anew when the object moves or the
// shape changes. Its object's transform tells it of moves, so a shape that stands still costs
// nothing; one told reads the move stamp (Transform::moves), then the pose, before placing anew.
class PlacedMember : public WorldMember {
public:
    bool placed() const { return _placed; }

protected:
    virtual void Place(WorldBindings& bindings, const GroundPose& pose) = 0;
    virtual void Unplace(WorldBindings& bindings) = 0;
    // The shape's fields changed: place it anew on the next sync.
    void Changed() {
        _changed = true;
        Tell();
    }

    void Sync(WorldBindings& bindings) override;
    void Remove(WorldBindings& bindings) override;

private:
    bool _placed = false;
    bool _changed = false;
    GroundPose _placedAt;
    uint32_t _placedMoves = 0;  // the object's moves when its pose was last read
};

// A point given in the object's ground plane (x, z), in the world, for an object at `pose`.
glm::vec2 GroundPoint(const GroundPose& pose, glm::vec2 local);

// Whether a member is a box or a circle.
enum class AreaShape { Box, Circle };

// A placed member with the outline of a box or a circle on the ground, at an offset from its
// object: a trigger area or an obstacle to walkers.
class ShapedMember : public PlacedMember {
public:
    void Describe(Fields& fields) override;

    AreaShape shape() const { return _shape; }
    glm::vec2 size() const { return _size; }  // of a box, x by z
    float radius() const { return _radius; }  // of a circle
    void box(glm::vec2 size);
    void circle(float radius);
    glm::vec2 centre() const { return _centre; }
    void centre(glm::vec2 local);

protected:
    AreaShape _shape = AreaShape::Box;
    glm::vec2 _size{1.0f};
    float _radius = 0.5f;
    glm::vec2 _centre{0.0f};
};

}  // namespace engine
