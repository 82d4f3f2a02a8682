/*
 * Hands out entity slots, keeps component instances in one column per component index, and tells
 * the groups that mention an index when it is added, removed, set or cleared. CreateEntityBase
 * takes a retired entity or makes a new one; the entity's own methods then call the On...
 * functions here, which bring its data up to date before the groups hear of the change. A
 * destroyed entity becomes reusable at once if nobody holds it, and otherwise when its last hold
 * ends. The per-index records are sized once, in the constructor, so references to them stay valid
 * while callbacks run.
 */
#include "ecs/context.h"

#include <algorithm>

#include <fmt/format.h>

#include "ecs/error.h"

namespace ecs {

ContextBase::ContextBase(ContextInfo info, int startCreationIndex)
    : _info(std::move(info)), _creationIndex(startCreationIndex) {
    if (_info.componentNames.size() > size_t(Entity::kMaxComponents))
        throw EcsError(fmt::format("Context {} has {} components; an entity holds at most {}",
                                   _info.name, _info.componentNames.size(),
                                   Entity::kMaxComponents));
    _indexes.resize(_info.componentNames.size());
    // If the registry has fewer types than names, the remaining indexes keep a null flag and are
    // handled as ordinary components.
    for (size_t index = 0; index < _indexes.size() && index < _info.componentTypes.size(); ++index)
        _indexes[index].flag = _info.componentTypes[index].flag;
}

ContextBase::~ContextBase() {
    // Context's destructor has already made this call while its entity objects still existed; here
    // it then finds the lists empty.
    ReleaseOwners();
}

void ContextBase::ReleaseOwners() {
    // Groups and indices let go of their entities before the entities themselves go.
    _indices.clear();
    _groups.clear();
    // These lists hold raw pointers to the groups just freed, so they must be emptied too.
    for (IndexState& state : _indexes) {
        state.groups.clear();
        state.readers = 0;
    }
}

bool ContextBase::HasEntity(const Entity& entity) const {
    // The id serves as a subscript only once the entity is known to belong to this context and the
    // id to be in range.
    return &entity.context() == this && entity.id() < _live.size() && _live[entity.id()] &&
           _entities[entity.id()] == &entity;
}

void ContextBase::GetEntities(std::vector<Entity*>& buffer) const {
    buffer.clear();
    for (size_t id = 0; id < _entities.size(); ++id)
        if (_live[id]) buffer.push_back(_entities[id]);
}

void ContextBase::DestroyAllEntities() {
    // Works on a snapshot, because destroying changes the live set. A destroy subscriber may
    // destroy an entity further down the list, hence the check before each call.
    std::vector<Entity*> entities;
    GetEntities(entities);
    for (Entity* entity : entities)
        if (entity->isEnabled()) entity->Destroy();
}

Entity& ContextBase::CreateEntityBase() {
    Entity* entity = nullptr;
    // The entity retired last is reused first. It keeps its id, and so its place in every column,
    // and gets a new creation index.
    if (!_reusable.empty()) {
        entity = _reusable.back();
        _reusable.pop_back();
    } else {
        entity = MakeEntity();
        // Room runs out at 0, 128, 256 and so on, so the first entity already triggers a
        // reservation.
        if (_entities.size() == _idRoom) GrowIdRoom();
        _entities.push_back(entity);
        _live.push_back(0);
        entity->_id = uint32_t(_entities.size() - 1);
    }
    entity->Reactivate(this, entity->id(), _creationIndex++, totalComponents());
    _live[entity->id()] = 1;
    ++_liveCount;
    return *entity;
}

void ContextBase::OnComponentAdded(Entity& entity, int index, IComponent* component) {
    IndexState& state = _indexes[size_t(index)];
    const uint32_t id = entity.id();
    if (id >= state.column.size()) GrowColumn(state, id);
    state.column[id] = component;
    // Walks by subscript and rereads the size, so the loop stays valid if a callback makes a new
    // group that joins this list.
    for (size_t i = 0; i < state.groups.size(); ++i)
        state.groups[i]->HandleEntity(entity, index, component);
}

void ContextBase::OnComponentRemoved(Entity& entity, int index) {
    IndexState& state = _indexes[size_t(index)];
    const uint32_t id = entity.id();
    // Read before the column is overwritten. If an observer adds the component back during the
    // loop, the column holds that new instance while this one is still the one to pool.
    IComponent* previous = state.column[id];
    state.column[id] = state.flag;
    for (size_t i = 0; i < state.groups.size(); ++i)
        state.groups[i]->HandleEntity(entity, index, previous);
    if (previous != state.flag) state.pool.push_back(previous);
}

void ContextBase::OnFlagSet(Entity& entity, int index) {
    IndexState& state = _indexes[size_t(index)];
    if (!state.flag) ThrowNotFlag(index);
    const uint32_t id = entity.id();
    // Growing fills the new cells with the flag's instance, so no separate store is needed.
    if (id >= state.column.size()) GrowColumn(state, id);
    entity.Mark(index, true);
    for (size_t i = 0; i < state.groups.size(); ++i)
        state.groups[i]->HandleEntity(entity, index, state.flag);
}

void ContextBase::OnFlagCleared(Entity& entity, int index) {
    IndexState& state = _indexes[size_t(index)];
    if (!state.flag) ThrowNotFlag(index);
    entity.Mark(index, false);
    for (size_t i = 0; i < state.groups.size(); ++i)
        state.groups[i]->HandleEntity(entity, index, state.flag);
}

void ContextBase::DropComponent(uint32_t id, int index) {
    // Writes null for an ordinary component and the shared instance for a registry flag; no group
    // is told and nothing is pooled.
    StoreComponent(id, index, _indexes[size_t(index)].flag);
}

void ContextBase::OnEntityDestroyed(Entity& entity) {
    _live[entity.id()] = 0;
    --_liveCount;
    // By now the component removals have been told to the groups, so the count covers only the
    // holds that remain.
    if (entity.retainCount() == 0)
        _reusable.push_back(&entity);
    else
        ++_retainedCount;
}

void ContextBase::GrowColumn(IndexState& state, uint32_t id) {
    // Sizes for all entities made so far, not just this id: with 200 entities, adding to id 5
    // gives 200 cells, and the column next grows for id 200 or above.
    state.column.resize(std::max(size_t(id) + 1, _entities.size()), state.flag);
}

// Entity objects are made a block at a time; the groups make room for a block's ids at once, so
// that an entity joining one never grows it.
void ContextBase::GrowIdRoom() {
    constexpr size_t kBlock = 128;
    _idRoom += kBlock;
    _entities.reserve(_idRoom);
    _live.reserve(_idRoom);
    _reusable.reserve(_idRoom);
    for (auto& group : _groups) group->ReserveIds(_idRoom);
}

void ContextBase::OnEntityReleased(Entity& entity) {
    // A live entity may lose its last hold without being retired; only a destroyed one moves from
    // the retained count to the reusable list.
    if (_live[entity.id()]) return;
    --_retainedCount;
    _reusable.push_back(&entity);
}

Group& ContextBase::GetGroup(const Matcher& matcher) {
    for (auto& group : _groups)
        if (group->matcher() == matcher) return *group;
    // Groups are allocated one by one, so the raw pointers in the per-index lists survive growth
    // of this vector.
    _groups.push_back(std::make_unique<Group>(matcher));
    Group& group = *_groups.back();
    group.ReserveIds(_idRoom);
    // Entities that already exist are offered first; later changes reach the group through the
    // per-index lists filled below.
    for (size_t id = 0; id < _entities.size(); ++id)
        if (_live[id]) group.HandleEntitySilently(*_entities[id]);
    for (int index : matcher.indices()) {
        if (index < 0 || index >= totalComponents())
            throw EcsError(fmt::format("Matcher {} names index {} outside context {}",
                                       matcher.ToString(), index, _info.name));
        _indexes[size_t(index)].groups.push_back(&group);
    }
    group.CountReadersIn(this);
    return group;
}

// Takes ownership. On a duplicate name it throws, the registered index stays, and the rejected one
// is destroyed with the parameter.
void ContextBase::AddEntityIndex(std::unique_ptr<EntityIndexBase> index) {
    const std::string name = index->name();
    if (_indices.count(name))
        throw EcsError(
            fmt::format("Context {} already has an entity index named {}", _info.name, name));
    _indices[name] = std::move(index);
}

EntityIndexBase& ContextBase::GetEntityIndex(const std::string& name) const {
    auto found = _indices.find(name);
    if (found == _indices.end())
        throw EcsError(fmt::format("Context {} has no entity index named {}", _info.name, name));
    return *found->second;
}

// A component that runs out of spare instances makes as many again as it has made (at least
// four), so that a new high of live instances rarely allocates, and its pool has room for all.
IComponent* ContextBase::NewComponent(int index) {
    const ComponentType& type = _info.componentTypes.at(size_t(index));
    size_t& made = _indexes[size_t(index)].made;
    // The total made for an index runs 4, 8, 16, 32: each batch after the first doubles it.
    const size_t more = std::max<size_t>(made, 4);
    made += more;
    std::vector<IComponent*>& pool = _indexes[size_t(index)].pool;
    pool.reserve(made);
    const size_t owned = _ownedComponents.size() + more;
    // Growth at least doubles the capacity, since reserving the exact size would reallocate for
    // every batch of every component.
    if (_ownedComponents.capacity() < owned)
        _ownedComponents.reserve(std::max(owned, _ownedComponents.capacity() * 2));
    const size_t first = _ownedComponents.size();
    for (size_t i = 0; i < more; ++i) _ownedComponents.push_back(type.create());
    // The pool hands out its last first: the batch goes out in the order it was made.
    for (size_t i = first + more - 1; i > first; --i) pool.push_back(_ownedComponents[i].get());
    // The first of the batch goes straight to the caller and never enters the pool. In a first
    // batch of four, instances 3, 2 and 1 are pooled in that order, so the next request gets 1.
    return _ownedComponents[first].get();
}

void ContextBase::ThrowUnknownIndex(int index) const {
    throw EcsError(fmt::format("Context {} has no component index {}", _info.name, index));
}

void ContextBase::ThrowNotFlag(int index) const {
    throw EcsError(fmt::format("Component {} of context {} is not a flag",
                               _info.componentNames.at(size_t(index)), _info.name));
}

}  // namespace ecs
