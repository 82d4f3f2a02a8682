/*
 * Looks up entities by a key read from one component, using a hash map filled from a group's
 * members and then updated by the group's callbacks. The index retains each entity in the map, so
 * its context cannot reuse the object while an entry points to it.
 */
#pragma once
// A primary entity index: at most one entity per key, following the group of its component.

#include <functional>
#include <string>
#include <unordered_map>

#include <fmt/format.h>

#include "ecs/context.h"
#include "ecs/error.h"
#include "ecs/group.h"

namespace ecs {

// TKey needs a std::hash, equality and an fmt formatter, the last for the duplicate-key error.
template <class TEntity, class TKey>
class PrimaryEntityIndex final : public EntityIndexBase, public GroupObserver {
public:
    // `key` reads the key from a component instance of the indexed component.
    using KeyOf = std::function<TKey(const IComponent&)>;

    // Every member of the group must have the indexed component, as GetComponent throws otherwise.
    PrimaryEntityIndex(std::string name, Group& group, int componentIndex, KeyOf key)
        : EntityIndexBase(std::move(name)),
          _group(group),
          _componentIndex(componentIndex),
          _key(std::move(key)) {
        std::vector<Entity*> members;
        _group.GetEntities(members);
        for (Entity* entity : members) Insert(*entity, *entity->GetComponent(_componentIndex));
        _group.AddObserver(this);
    }
    ~PrimaryEntityIndex() override {
        _group.RemoveObserver(this);
        for (auto& entry : _entities) entry.second->Release(this);
    }

    TEntity* GetEntity(const TKey& key) const {
        auto found = _entities.find(key);
        return found == _entities.end() ? nullptr : static_cast<TEntity*>(found->second);
    }
    size_t size() const { return _entities.size(); }

    void OnEntityAdded(Group&, Entity& entity, int index, IComponent* component) override {
        if (index == _componentIndex && component)
            Insert(entity, *component);
        else
            Insert(entity, *entity.GetComponent(_componentIndex));
    }
    void OnEntityRemoved(Group&, Entity& entity, int index, IComponent* component) override {
        // When the indexed component itself was removed, the entity no longer has it, so the key
        // must come from the instance passed in.
        const TKey key = index == _componentIndex && component
                             ? _key(*component)
                             : _key(*entity.GetComponent(_componentIndex));
        auto found = _entities.find(key);
        // The entry is dropped only if it belongs to this entity; another entity's entry under
        // that key stays.
        if (found != _entities.end() && found->second == &entity) {
            _entities.erase(found);
            entity.Release(this);
        }
    }

private:
    void Insert(Entity& entity, const IComponent& component) {
        const TKey key = _key(component);
        auto found = _entities.find(key);
        // Throws before the map or the owners change, so the earlier entry is kept.
        if (found != _entities.end())
            throw EcsError(
                fmt::format("Entity index {} already has an entity for key {}", name(), key));
        _entities.emplace(key, &entity);
        entity.Retain(this);
    }

    // Must outlive the index, whose destructor uses it; the context therefore clears its indices
    // before its groups.
    Group& _group;
    int _componentIndex;
    KeyOf _key;
    std::unordered_map<TKey, Entity*> _entities;
};

}  // namespace ecs
