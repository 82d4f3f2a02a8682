/*
 * Keeps the number of clients in each door's box by adding and taking away differences. Group
 * events and moving objects mainly mark work; Refresh does the reading, doors first and then the
 * told clients. A placed client stores the room, position and range of doors it was counted with,
 * and leaves the counts by those same values. The range points into _byRoom and holds only until
 * the doors are read again, so ReadDoors places the clients anew.
 */
#include "world/doorway_counts.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace Game {

DoorwayCounts::DoorwayCounts(ecs::Group& doors, ecs::Group& clients)
    : _doors(doors), _clients(clients) {
    // Clients already in the group bring no event, so they are added by hand; the doors need no
    // such pass because _doorsChanged starts out true.
    for (ecs::Entity* entity : clients.Members()) OnEntityAdded(clients, *entity, 0, nullptr);
    clients.AddObserver(this, ecs::GroupEvent::AddedOrRemoved);
    doors.AddObserver(this, ecs::GroupEvent::AddedOrRemoved);
}

DoorwayCounts::~DoorwayCounts() {
    _doors.RemoveObserver(this);
    _clients.RemoveObserver(this);
    // The members go away with this object, so no transform may keep one as its follower.
    _members.ForEach([this](Member& member) { Unfollow(member); });
}

void DoorwayCounts::OnEntityAdded(ecs::Group& group, ecs::Entity& entity, int, ecs::IComponent*) {
    if (&group == &_doors) {
        _doorsChanged = true;
        return;
    }
    Member& member = _members.At(entity.id(), [this](Member& made) { made.owner = this; });
    // A replacement of one of the group's components is told as an addition too: the room or
    // the object may be another now.
    Unfollow(member);
    member.entity = static_cast<GameEntity*>(&entity);
    // The old placement stays until Read, which needs it to take the client out of the doors it
    // was counted in.
    _members.Tell(member);
}

void DoorwayCounts::OnEntityRemoved(ecs::Group& group, ecs::Entity& entity, int, ecs::IComponent*) {
    if (&group == &_doors) {
        _doorsChanged = true;
        return;
    }
    // A replacement is told as a removal while the entity stays in the group.
    if (group.ContainsEntity(entity)) return;
    Member* const of = _members.Find(entity.id());
    // A record already cleared, or one that now stands for another entity under the same id, is
    // left alone.
    if (of == nullptr || of->entity != &entity) return;
    Member& member = *of;
    // This can be done outside Refresh: _doorList stays as last read even if doors have changed
    // since, so the stored range still fits it.
    Unplace(member);
    Unfollow(member);
    member.entity = nullptr;
}

void DoorwayCounts::Refresh() {
    // Doors come first, so that the told clients are tried against the new list and not against
    // one about to be dropped.
    if (_doorsChanged) ReadDoors();
    _members.ReadTold([this](Member& member) { Read(member); });
}

void DoorwayCounts::ReadDoors() {
    _doorsChanged = false;
    _doorList.clear();
    for (ecs::Entity* entity : _doors.Members()) {
        auto& door = static_cast<GameEntity&>(*entity);
        // Room and box are copied: Unplace must test the very box the client was counted in, even
        // if the door has been given another since.
        _doorList.push_back({&door, door.bounds().value, door.roomIndex().value, 0});
    }
    _byRoom.resize(_doorList.size());
    for (uint32_t i = 0; i < _byRoom.size(); ++i) _byRoom[i] = i;
    // Makes each room's doors one unbroken run. Doors of rooms 2, 1, 2 give _byRoom 1, 0, 2.
    std::stable_sort(_byRoom.begin(), _byRoom.end(), [this](uint32_t a, uint32_t b) {
        return _doorList[a].room < _doorList[b].room;
    });
    // Every count starts again from where the clients were last read.
    _members.ForEach([this](Member& member) {
        if (!member.entity || !member.placed) return;
        // Cleared without Unplace: the new counts start at zero, and the old range may reach past
        // the end of the new list.
        member.placed = false;
        Place(member, member.room, member.at);
    });
}

void DoorwayCounts::Read(Member& member) {
    if (member.object == nullptr) {
        engine::SceneObject* object = member.entity->transform().value.get();
        if (object == nullptr) {
            Unplace(member);
            return;
        }
        object->transform().AddFollower(member);
        member.object = object;
        member.followed = engine::ObjectRef(*object);
    }
    const glm::vec3 at = member.object->transform().position();
    const int room = member.entity->roomIndex().value;
    // Within one room the stored range still fits, so Move is enough. For another room the client
    // must leave by its old range before Place overwrites it.
    if (member.placed && member.room == room) {
        Move(member, at);
    } else {
        Unplace(member);
        Place(member, room, at);
    }
}

void DoorwayCounts::Unfollow(Member& member) {
    if (member.object == nullptr) return;
    member.object = nullptr;
    // Looked up by id: an object whose scene went away without a word is let go of with it.
    if (engine::SceneObject* object = member.followed.get())
        object->transform().RemoveFollower(member);
    member.followed = engine::ObjectRef();
}

void DoorwayCounts::Place(Member& member, int room, const glm::vec3& at) {
    const auto begin = _byRoom.begin(), end = _byRoom.end();
    // Two binary searches over the sorted rooms. With rooms 1, 2, 2, 4, room 2 gives first 1 and
    // last 3; room 3 gives 3 and 3, an empty range, and the client is placed but counted nowhere.
    const auto first = std::partition_point(
        begin, end, [&](uint32_t door) { return _doorList[door].room < room; });
    const auto last = std::partition_point(
        first, end, [&](uint32_t door) { return _doorList[door].room == room; });
    member.first = uint32_t(first - begin);
    member.last = uint32_t(last - begin);
    member.room = room;
    member.at = at;
    member.placed = true;
    for (uint32_t i = member.first; i < member.last; ++i) {
        Door& door = _doorList[_byRoom[i]];
        if (door.box.ContainsOnGround(at)) ++door.inside;
    }
}

void DoorwayCounts::Move(Member& member, const glm::vec3& at) {
    for (uint32_t i = member.first; i < member.last; ++i) {
        Door& door = _doorList[_byRoom[i]];
        const bool was = door.box.ContainsOnGround(member.at);
        const bool is = door.box.ContainsOnGround(at);
        if (was != is) is ? ++door.inside : --door.inside;
    }
    member.at = at;
}

void DoorwayCounts::Unplace(Member& member) {
    // Makes a second call harmless: inside is unsigned and would wrap around if a client were
    // taken away twice.
    if (!member.placed) return;
    member.placed = false;
    for (uint32_t i = member.first; i < member.last; ++i) {
        Door& door = _doorList[_byRoom[i]];
        if (door.box.ContainsOnGround(member.at)) --door.inside;
    }
}

}  // namespace Game
