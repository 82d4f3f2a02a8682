#include "ecs/group.h"

#include <algorithm>

#include <fmt/format.h>

#include "ecs/context.h"
#include "ecs/error.h"

namespace ecs {

Group::~Group() {
    for (Entity* entity : _slots)
        if (entity) entity->Release(this);
}

bool Group::ContainsEntity(const Entity& entity) const {
    return entity.id() < _slotOf.size() && _slotOf[entity.id()] >= 0 &&
           _slots[size_t(_slotOf[entity.id()])] == &entity;
}

Entity* Group::GetSingleEntity() const {
    if (_count == 0) return nullptr;
    if (_count > 1)
        throw EcsError(fmt::format("Cannot get the single entity of group {}: it holds {}",
                                   _matcher.ToString(), _count));
    for (Entity* entity : _slots)
        if (entity) return entity;
    return nullptr;
}

void Group::GetEntities(std::vector<Entity*>& buffer) const {
    buffer.clear();
    for (Entity* entity : _slots)
        if (entity) buffer.push_back(entity);
}

void Group::AddObserver(GroupObserver* observer) {
    _observers.push_back(observer);
}

void Group::RemoveObserver(GroupObserver* observer) {
    auto found = std::find(_observers.begin(), _observers.end(), observer);
    if (found != _observers.end()) _observers.erase(found);
}

bool Group::Add(Entity& entity) {
    if (ContainsEntity(entity)) return false;
    if (entity.id() >= _slotOf.size()) _slotOf.resize(entity.id() + 1, -1);
    _slotOf[entity.id()] = int32_t(_slots.size());
    _slots.push_back(&entity);
    ++_count;
    entity.Retain(this);
    return true;
}

bool Group::Remove(Entity& entity) {
    if (!ContainsEntity(entity)) return false;
    _slots[size_t(_slotOf[entity.id()])] = nullptr;
    _slotOf[entity.id()] = -1;
    --_count;
    if (_slots.size() > 32 && _count < _slots.size() / 2) Compact();
    entity.Release(this);
    return true;
}

void Group::Compact() {
    size_t kept = 0;
    for (Entity* entity : _slots) {
        if (!entity) continue;
        _slotOf[entity->id()] = int32_t(kept);
        _slots[kept++] = entity;
    }
    _slots.resize(kept);
}

void Group::HandleEntitySilently(Entity& entity) {
    if (_matcher.Matches(entity))
        Add(entity);
    else
        Remove(entity);
}

void Group::HandleEntity(Entity& entity, int index, IComponent* component) {
    if (_matcher.Matches(entity)) {
        if (Add(entity))
            for (size_t i = 0; i < _observers.size(); ++i)
                _observers[i]->OnEntityAdded(*this, entity, index, component);
    } else if (ContainsEntity(entity)) {
        if (_observers.empty()) {
            Remove(entity);
            return;
        }
        // Keep the entity alive across the observers' calls even if this was its last owner.
        entity.Retain(&_observers);
        Remove(entity);
        for (size_t i = 0; i < _observers.size(); ++i)
            _observers[i]->OnEntityRemoved(*this, entity, index, component);
        entity.Release(&_observers);
    }
}

// A replacement is reported as a removal followed by an addition, also for an equal value.
void Group::UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* next) {
    if (!ContainsEntity(entity)) return;
    for (size_t i = 0; i < _observers.size(); ++i)
        _observers[i]->OnEntityRemoved(*this, entity, index, previous);
    for (size_t i = 0; i < _observers.size(); ++i)
        _observers[i]->OnEntityAdded(*this, entity, index, next);
}

}  // namespace ecs
