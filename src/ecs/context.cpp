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
    _groupsForIndex.resize(_info.componentNames.size());
    _replacedValueReaders.resize(_info.componentNames.size());
    _columns.resize(_info.componentNames.size());
    _pools.resize(_info.componentNames.size());
    _made.resize(_info.componentNames.size());
}

ContextBase::~ContextBase() {
    ReleaseOwners();
}

void ContextBase::ReleaseOwners() {
    // Groups and indices let go of their entities before the entities themselves go.
    _indices.clear();
    _groups.clear();
    _groupsForIndex.assign(_groupsForIndex.size(), {});
    _replacedValueReaders.assign(_replacedValueReaders.size(), 0);
}

bool ContextBase::HasEntity(const Entity& entity) const {
    return &entity.context() == this && entity.id() < _live.size() && _live[entity.id()] &&
           _entities[entity.id()] == &entity;
}

void ContextBase::GetEntities(std::vector<Entity*>& buffer) const {
    buffer.clear();
    for (size_t id = 0; id < _entities.size(); ++id)
        if (_live[id]) buffer.push_back(_entities[id]);
}

void ContextBase::DestroyAllEntities() {
    std::vector<Entity*> entities;
    GetEntities(entities);
    for (Entity* entity : entities)
        if (entity->isEnabled()) entity->Destroy();
}

Entity& ContextBase::CreateEntityBase() {
    Entity* entity = nullptr;
    if (!_reusable.empty()) {
        entity = _reusable.back();
        _reusable.pop_back();
    } else {
        entity = MakeEntity();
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
    const std::vector<Group*>& groups = _groupsForIndex[size_t(index)];
    for (size_t i = 0; i < groups.size(); ++i) groups[i]->HandleEntity(entity, index, component);
}

void ContextBase::OnComponentRemoved(Entity& entity, int index, IComponent* previous) {
    const std::vector<Group*>& groups = _groupsForIndex[size_t(index)];
    for (size_t i = 0; i < groups.size(); ++i) groups[i]->HandleEntity(entity, index, previous);
}

void ContextBase::OnEntityDestroyed(Entity& entity) {
    _live[entity.id()] = 0;
    --_liveCount;
    if (entity.retainCount() == 0)
        _reusable.push_back(&entity);
    else
        ++_retainedCount;
}

void ContextBase::GrowColumn(std::vector<IComponent*>& column, uint32_t id) {
    column.resize(std::max(size_t(id) + 1, _entities.size()), nullptr);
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
    if (_live[entity.id()]) return;
    --_retainedCount;
    _reusable.push_back(&entity);
}

Group& ContextBase::GetGroup(const Matcher& matcher) {
    for (auto& group : _groups)
        if (group->matcher() == matcher) return *group;
    _groups.push_back(std::make_unique<Group>(matcher));
    Group& group = *_groups.back();
    group.ReserveIds(_idRoom);
    for (size_t id = 0; id < _entities.size(); ++id)
        if (_live[id]) group.HandleEntitySilently(*_entities[id]);
    for (int index : matcher.indices()) {
        if (index < 0 || index >= totalComponents())
            throw EcsError(fmt::format("Matcher {} names index {} outside context {}",
                                       matcher.ToString(), index, _info.name));
        _groupsForIndex[size_t(index)].push_back(&group);
    }
    group.CountReadersIn(&_replacedValueReaders);
    return group;
}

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
    size_t& made = _made[size_t(index)];
    const size_t more = std::max<size_t>(made, 4);
    made += more;
    std::vector<IComponent*>& pool = _pools[size_t(index)];
    pool.reserve(made);
    const size_t owned = _ownedComponents.size() + more;
    if (_ownedComponents.capacity() < owned)
        _ownedComponents.reserve(std::max(owned, _ownedComponents.capacity() * 2));
    const size_t first = _ownedComponents.size();
    for (size_t i = 0; i < more; ++i) _ownedComponents.push_back(type.create());
    // The pool hands out its last first: the batch goes out in the order it was made.
    for (size_t i = first + more - 1; i > first; --i) pool.push_back(_ownedComponents[i].get());
    return _ownedComponents[first].get();
}

void ContextBase::ThrowUnknownIndex(int index) const {
    throw EcsError(fmt::format("Context {} has no component index {}", _info.name, index));
}

}  // namespace ecs
