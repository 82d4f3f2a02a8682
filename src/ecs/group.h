#pragma once
// A group: the entities of one context that match a matcher, in the order they joined.

#include <cstdint>
#include <vector>

#include "ecs/entity.h"
#include "ecs/matcher.h"

namespace ecs {

class ContextBase;
class Group;

// Told of every entity that enters or leaves a group; `component` is the component whose change
// caused it (for a removal, the previous instance, still readable during the call).
class GroupObserver {
public:
    virtual void OnEntityAdded(Group& group, Entity& entity, int index, IComponent* component) = 0;
    virtual void OnEntityRemoved(Group& group, Entity& entity, int index,
                                 IComponent* component) = 0;

protected:
    ~GroupObserver() = default;
};

// The entities gathered since the last Clear, each once, in the order they came, each held
// until then. A collector's groups feed it directly rather than through an observer call: it is
// on the path of nearly every component change.
class Collection {
public:
    Collection() { _collected.reserve(16); }
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;
    ~Collection() { Clear(); }

    ECS_HOT void Collect(Entity& entity) {
        const uint32_t id = entity.id();
        if (id >= _isCollected.size()) Grow(id);
        if (_isCollected[id]) return;
        _isCollected[id] = 1;
        _collected.push_back(&entity);
        entity.Hold();
    }
    void Clear() {
        for (Entity* entity : _collected) {
            _isCollected[entity->id()] = 0;
            entity->LetGo();
        }
        _collected.clear();
    }
    const std::vector<Entity*>& collected() const { return _collected; }
    // Room for entity ids below `ids` and for as many collected entities.
    void Reserve(size_t ids);

private:
    void Grow(uint32_t id);

    std::vector<Entity*> _collected;
    std::vector<uint8_t> _isCollected;  // by entity id
};

class Group {
public:
    explicit Group(const Matcher& matcher) : _matcher(matcher) {}
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    ~Group();

    const Matcher& matcher() const { return _matcher; }
    size_t count() const { return _count; }
    bool ContainsEntity(const Entity& entity) const {
        const uint32_t id = entity.id();
        return id < _slotOf.size() && _slotOf[id] >= 0 && _slots[size_t(_slotOf[id])] == &entity;
    }
    // None when the group is empty; throws when it holds more than one entity.
    Entity* GetSingleEntity() const;
    // Clears `buffer` and fills it with the current members in joining order.
    void GetEntities(std::vector<Entity*>& buffer) const;

    // An observer hears only of the events it asks for; observers of one event are told in the
    // order they were added, after the collections.
    void AddObserver(GroupObserver* observer, GroupEvent events = GroupEvent::AddedOrRemoved);
    void RemoveObserver(GroupObserver* observer);
    void AddCollection(Collection* collection, GroupEvent events);
    void RemoveCollection(Collection* collection);

    // Someone hears of its members' removals, and so may read a value that a change replaces.
    bool readsReplacedValues() const { return !_onRemoved.empty(); }
    // The context whose count, by component index, of the groups that read replaced values
    // the group keeps as its observers come and go.
    void CountReadersIn(ContextBase* context) { _readers = context; }

    // Called by the context.
    void HandleEntitySilently(Entity& entity);
    // Room for entity ids below `ids`, here and in the collections fed, so that a member or a
    // collected entity of a known id never grows them.
    void ReserveIds(size_t ids);
    // The context passes only its own entities, so that membership is the slot by id alone.
    ECS_HOT void HandleEntity(Entity& entity, int index, IComponent* component) {
        if (_matcher.Matches(entity)) {
            if (!IsMember(entity.id())) Join(entity, index, component);
        } else if (IsMember(entity.id())) {
            Leave(entity, index, component);
        }
    }
    // A replacement is reported as a removal followed by an addition, also for an equal value.
    // Where no observer hears of it, it only feeds the collections of either event, each once,
    // those of removals first: feeding one twice would collect nothing more.
    ECS_HOT void UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* next) {
        if (!IsMember(entity.id())) return;
        if (_observed) {
            UpdateObserved(entity, index, previous, next);
            return;
        }
        for (Collection* collection : _collectOnChange) collection->Collect(entity);
    }

private:
    bool IsMember(uint32_t id) const { return id < _slotOf.size() && _slotOf[id] >= 0; }
    void Listen();
    ECS_HOT void Add(Entity& entity) {
        const uint32_t id = entity.id();
        if (id >= _slotOf.size()) GrowSlotOf(id);
        // The holes that members left are filled before the slots grow: joining order stays.
        if (_slots.size() == _slots.capacity() && _count < _slots.size()) Compact();
        _slotOf[id] = int32_t(_slots.size());
        _slots.push_back(&entity);
        ++_count;
        entity.Hold();
    }
    // The slots before `_first` are all holes: a member that leaves from the front moves it on,
    // so members leaving in the order they joined leave no holes to compact.
    ECS_HOT void Remove(Entity& entity) {
        const size_t slot = size_t(_slotOf[entity.id()]);
        _slots[slot] = nullptr;
        _slotOf[entity.id()] = -1;
        --_count;
        if (_count == 0) {
            _slots.clear();
            _first = 0;
        } else {
            if (slot == _first)
                while (!_slots[_first]) ++_first;
            if (_slots.size() - _first > 32 && _count < (_slots.size() - _first) / 2) Compact();
        }
        entity.LetGo();
    }
    ECS_HOT void Join(Entity& entity, int index, IComponent* component) {
        Add(entity);
        if (_silent) return;
        if (!_onAdded.empty()) TellAdded(entity, index, component);
        for (Collection* collection : _collectOnAdded) collection->Collect(entity);
    }
    ECS_HOT void Leave(Entity& entity, int index, IComponent* component) {
        if (_onRemoved.empty() && _collectOnRemoved.empty())
            Remove(entity);
        else
            LeaveTelling(entity, index, component);
    }
    void LeaveTelling(Entity& entity, int index, IComponent* component);
    void UpdateObserved(Entity& entity, int index, IComponent* previous, IComponent* next);
    void TellAdded(Entity& entity, int index, IComponent* component);
    void TellRemoved(Entity& entity, int index, IComponent* component);
    void GrowSlotOf(uint32_t id);
    void Compact();
    void CountReaders(int change);

    Matcher _matcher;
    std::vector<Entity*> _slots;   // joining order; null where an entity left
    std::vector<int32_t> _slotOf;  // by entity id; -1 when not a member
    size_t _count = 0;
    size_t _first = 0;  // the first slot that may hold a member
    std::vector<GroupObserver*> _onAdded;
    std::vector<GroupObserver*> _onRemoved;
    std::vector<Collection*> _collectOnAdded;
    std::vector<Collection*> _collectOnRemoved;
    std::vector<Collection*> _collectOnChange;  // of either event, each once, removals' first
    ContextBase* _readers = nullptr;
    size_t _idRoom = 0;
    bool _silent = true;     // no observer and no collection hears of changes
    bool _observed = false;  // an observer hears of additions or removals
};

}  // namespace ecs
