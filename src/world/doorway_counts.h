#pragma once
// How many clients stand inside each entrance door's box, told instead of counted. A client is
// read when it joins the clients' group, when its room or its transform's object changes, and
// again only after that object told that it or a node above it moved or that it was destroyed;
// then it is tried against the doors of its room only, where it stood before and where it stands
// now, and each door's count changes by what that made of it. So a door knows whether anybody is
// in it without reading anybody, and a client standing still costs nothing.
//
// A client is counted where its transform's object stands, seen from above (Box's
// ContainsOnGround), whether the object is active or not; one whose object is gone is counted
// nowhere (an object once gone never comes back, and another one comes as a new transform). The
// doors are read when they join or leave their group, or one of their room or box changes: then
// every client is counted afresh from where it was last read.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "ecs/group.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "generated/contexts.h"
#include "player/told_members.h"
#include "world/box.h"

namespace Game {

class DoorwayCounts final : private ecs::GroupObserver {
public:
    struct Door {
        GameEntity* entity;
        Box box;
        int room;
        uint32_t inside;  // the clients of its room that stand inside its box
    };

    // `doors` holds entities with an EntranceDoor's RoomIndex and Bounds, `clients` those with
    // a RoomIndex and a Transform.
    DoorwayCounts(ecs::Group& doors, ecs::Group& clients);
    ~DoorwayCounts();
    DoorwayCounts(const DoorwayCounts&) = delete;
    DoorwayCounts& operator=(const DoorwayCounts&) = delete;

    // Reads the clients told to have changed and, if the doors changed, the doors.
    void Refresh();
    // The doors in their group's order, as the last refresh left them.
    const std::vector<Door>& doors() const { return _doorList; }

private:
    struct Member final : engine::MoveFollower {
        void ObjectMoved() override { owner->_members.Tell(*this); }
        // The scene lets go of its followers itself.
        void ObjectDestroyed() override {
            object = nullptr;
            owner->_members.Tell(*this);
        }

        DoorwayCounts* owner = nullptr;
        GameEntity* entity = nullptr;           // null while not a member
        engine::SceneObject* object = nullptr;  // the object followed, until it is destroyed
        engine::ObjectRef followed;             // the same, for letting go after its scene went
        glm::vec3 at{0.0f};                     // where it was counted, while `placed`
        int room = 0;                           // and for which room
        uint32_t first = 0;                     // that room's doors in `_byRoom`, while `placed`
        uint32_t last = 0;
        bool placed = false;
        bool told = false;  // on the told list
    };

    void OnEntityAdded(ecs::Group& group, ecs::Entity& entity, int, ecs::IComponent*) override;
    void OnEntityRemoved(ecs::Group& group, ecs::Entity& entity, int, ecs::IComponent*) override;

    void Read(Member& member);
    void Unfollow(Member& member);
    void Place(Member& member, int room, const glm::vec3& at);
    void Move(Member& member, const glm::vec3& at);
    void Unplace(Member& member);
    void ReadDoors();

    ecs::Group& _doors;
    ecs::Group& _clients;
    ToldMembers<Member> _members;
    std::vector<Door> _doorList;
    std::vector<uint32_t> _byRoom;  // indices into `_doorList`, by room, then in group order
    bool _doorsChanged = true;
};

}  // namespace Game
