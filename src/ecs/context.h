#pragma once
// A context: a named store of entities of one kind, with its component registry, its component
// pools, its groups and its entity indices.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ecs/component.h"
#include "ecs/entity.h"
#include "ecs/group.h"
#include "ecs/matcher.h"

namespace ecs {

class EntityIndexBase {
public:
    explicit EntityIndexBase(std::string name) : _name(std::move(name)) {}
    virtual ~EntityIndexBase() = default;
    const std::string& name() const { return _name; }

private:
    std::string _name;
};

class ContextBase {
public:
    ContextBase(ContextInfo info, int startCreationIndex);
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;
    virtual ~ContextBase();

    const ContextInfo& info() const { return _info; }
    int totalComponents() const { return int(_info.componentNames.size()); }
    size_t count() const { return _liveCount; }
    size_t reusableCount() const { return _reusable.size(); }
    // Destroyed entities that an owner still holds.
    size_t retainedCount() const { return _retainedCount; }
    bool HasEntity(const Entity& entity) const;
    // Live entities, in the order of their slots.
    void GetEntities(std::vector<Entity*>& buffer) const;
    void DestroyAllEntities();

    // One group per matcher, kept up to date on every add, replace and remove.
    Group& GetGroup(const Matcher& matcher);

    void AddEntityIndex(std::unique_ptr<EntityIndexBase> index);
    EntityIndexBase& GetEntityIndex(const std::string& name) const;

    // The pool of spare instances of a component index.
    IComponent* TakeComponent(int index) {
        std::vector<IComponent*>& pool = Pool(index);
        if (pool.empty()) return NewComponent(index);
        IComponent* component = pool.back();
        pool.pop_back();
        return component;
    }
    void ReturnComponent(int index, IComponent* component) { Pool(index).push_back(component); }
    // A flag's spare instance, or none: the caller then uses the flag's shared instance. (For a
    // flag that its registry entry names, which `Entity::SetFlag` sets, the pool stays empty.)
    IComponent* TakePooledFlag(int index) {
        std::vector<IComponent*>& pool = Pool(index);
        if (pool.empty()) return nullptr;
        IComponent* component = pool.back();
        pool.pop_back();
        return component;
    }

protected:
    Entity& CreateEntityBase();
    // A new entity object that the derived context owns and keeps at one address for its life.
    virtual Entity* MakeEntity() = 0;
    // Groups and indices let go of their entities; the derived context calls this before its
    // entity objects go.
    void ReleaseOwners();

private:
    friend class Entity;
    friend class Group;
    // What the context keeps of one component index, side by side, so that a change reads one
    // record: the groups that mention the index, in the order they were made, whether any of them
    // reads a replaced value, and the column of instances by entity id. A flag that its registry
    // entry names (`ComponentType::flag`) has its one instance at every id of its column, filled
    // as the column grows, so that getting it reads the column like any other and setting or
    // clearing it writes none.
    struct IndexState {
        std::vector<Group*> groups;
        std::vector<IComponent*> column;
        IComponent* flag = nullptr;
        int readers = 0;  // groups with observers of removals
        std::vector<IComponent*> pool;
        size_t made = 0;  // instances made so far
    };
    // The groups that mention the index hear of the change, in the order they were made: one
    // call for all of them, with the groups' own steps put in place inside it. An addition stores
    // the instance first; a removal reads the one it ends, stores the index's empty value (none,
    // or a flag's instance) and pools the ended instance after the groups heard of it, unless it
    // is a flag's. A replacement, the commonest change, has the groups' steps put in place in the
    // replacing accessor itself.
    void OnComponentAdded(Entity& entity, int index, IComponent* component);
    void OnComponentRemoved(Entity& entity, int index);
    // A flag that its registry entry names, set or cleared: the entity's set changes and the
    // groups hear of it, with the flag's instance; an index that is no such flag throws first.
    void OnFlagSet(Entity& entity, int index);
    void OnFlagCleared(Entity& entity, int index);
    ECS_HOT void OnComponentReplaced(Entity& entity, int index, IComponent* previous,
                                     IComponent* next) {
        const std::vector<Group*>& groups = _indexes[size_t(index)].groups;
        for (size_t i = 0; i < groups.size(); ++i)
            groups[i]->UpdateEntity(entity, index, previous, next);
    }
    bool ReadsReplacedValues(int index) const { return _indexes[size_t(index)].readers > 0; }
    void CountReaders(int index, int change) { _indexes[size_t(index)].readers += change; }
    void OnEntityDestroyed(Entity& entity);
    void OnEntityReleased(Entity& entity);
    // The instance of a component that the entity of `id` has.
    IComponent* ComponentAt(uint32_t id, int index) const {
        return _indexes[size_t(index)].column[id];
    }
    void StoreComponent(uint32_t id, int index, IComponent* component) {
        std::vector<IComponent*>& column = _indexes[size_t(index)].column;
        if (id >= column.size()) GrowColumn(_indexes[size_t(index)], id);
        column[id] = component;
    }
    // The column of an index the entity of `id` no longer has gets its empty value again.
    void DropComponent(uint32_t id, int index);
    void GrowColumn(IndexState& state, uint32_t id);
    void GrowIdRoom();
    std::vector<IComponent*>& Pool(int index) {
        if (size_t(index) >= _indexes.size()) ThrowUnknownIndex(index);
        return _indexes[size_t(index)].pool;
    }
    [[noreturn]] void ThrowUnknownIndex(int index) const;
    [[noreturn]] void ThrowNotFlag(int index) const;
    IComponent* NewComponent(int index);

    ContextInfo _info;
    int _creationIndex;
    std::vector<Entity*> _entities;  // by id; never freed while the context lives
    std::vector<uint8_t> _live;      // by id
    size_t _liveCount = 0;
    size_t _retainedCount = 0;
    std::vector<Entity*> _reusable;
    std::vector<std::unique_ptr<Group>> _groups;
    std::vector<IndexState> _indexes;  // by component index
    std::vector<std::unique_ptr<IComponent>> _ownedComponents;
    size_t _idRoom = 0;  // ids that the groups and collections have room for
    std::map<std::string, std::unique_ptr<EntityIndexBase>> _indices;
};

// The typed context of an entity class. Its entity objects are made in blocks, side by side in
// the order of their ids, so that walking entities in order walks memory in order.
template <class TEntity>
class Context : public ContextBase {
public:
    using ContextBase::ContextBase;
    ~Context() override { ReleaseOwners(); }

    TEntity& CreateEntity() { return static_cast<TEntity&>(CreateEntityBase()); }
    void GetEntities(std::vector<Entity*>& buffer) const { ContextBase::GetEntities(buffer); }

protected:
    Entity* MakeEntity() override {
        if (_used == kBlock) {
            _blocks.push_back(std::make_unique<TEntity[]>(kBlock));
            _used = 0;
        }
        return &_blocks.back()[_used++];
    }

private:
    static constexpr size_t kBlock = 128;
    std::vector<std::unique_ptr<TEntity[]>> _blocks;
    size_t _used = kBlock;
};

ECS_HOT IComponent* Entity::GetComponent(int index) const {
    if (!HasComponent(index)) ThrowCannotGet(index);
    return _context->ComponentAt(_id, index);
}

inline IComponent* Entity::CreateComponent(int index) {
    RequireEnabled("create a component");
    return _context->TakeComponent(index);
}

ECS_HOT void Entity::AddComponent(int index, IComponent* component) {
    RequireEnabled("add a component");
    if (HasComponent(index)) ThrowPresent(index, component);
    Mark(index, true);
    _context->OnComponentAdded(*this, index, component);
}

// The instance that the new one replaces stays readable while the groups hear of it, and goes
// back to the pool after.
ECS_HOT void Entity::ReplaceComponent(int index, IComponent* component) {
    RequireEnabled("replace a component");
    if (!HasComponent(index)) {
        AddComponent(index, component);
        return;
    }
    IComponent* previous = _context->ComponentAt(_id, index);
    _context->StoreComponent(_id, index, component);
    _context->OnComponentReplaced(*this, index, previous, component);
    if (previous != component) _context->ReturnComponent(index, previous);
}

ECS_HOT IComponent* Entity::InPlaceReplacement(int index) {
    RequireEnabled("replace a component");
    if (!HasComponent(index) || _context->ReadsReplacedValues(index)) return nullptr;
    return _context->ComponentAt(_id, index);
}

ECS_HOT void Entity::ReplacedInPlace(int index, IComponent* component) {
    _context->OnComponentReplaced(*this, index, component, component);
}

ECS_HOT void Entity::RemoveComponent(int index) {
    RequireEnabled("remove a component");
    if (!HasComponent(index)) ThrowMissing(index, "remove");
    Mark(index, false);
    _context->OnComponentRemoved(*this, index);
}

ECS_HOT void Entity::SetFlag(int index) {
    RequireEnabled("add a component");
    if (HasComponent(index)) ThrowPresent(index, nullptr);
    _context->OnFlagSet(*this, index);
}

ECS_HOT void Entity::ClearFlag(int index) {
    RequireEnabled("remove a component");
    if (!HasComponent(index)) ThrowMissing(index, "remove");
    _context->OnFlagCleared(*this, index);
}

}  // namespace ecs
