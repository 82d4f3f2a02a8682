#pragma once
// A group: the entities of one context that match a matcher, in the order they joined.

#include <cstdint>
#include <vector>

#include "ecs/entity.h"
#include "ecs/matcher.h"

namespace ecs {

class ContextBase;
class Group;
class GroupWalk;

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
    // The members in joining order, walked where they lie: the walk yields exactly what
    // GetEntities would have copied when it began, whatever joins or leaves meanwhile (those
    // that leave are still yielded, those that join are not), and copies nothing.
    inline GroupWalk Members() const;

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
    // collected entity of a known id never grows them, and slots for as many members.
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
    friend class GroupWalk;
    bool IsMember(uint32_t id) const { return id < _slotOf.size() && _slotOf[id] >= 0; }
    // The member in the slot, or none: while a walk is on, a member that leaves stays in its
    // slot for the walk to yield, and only the slot index by id says it left.
    Entity* MemberAt(size_t slot) const {
        Entity* entity = _slots[slot];
        if (!entity || (_stale != 0 && _slotOf[entity->id()] != int32_t(slot))) return nullptr;
        return entity;
    }
    void EndWalk() const {
        if (--_walks == 0 && _stale != 0) Tidy();
    }
    // After the last walk: the slots of those that left during it become holes, and what their
    // leaving would have done to the slots is done now.
    void Tidy() const;
    void AfterLeaving(size_t slot) const;
    void Listen();
    ECS_HOT void Add(Entity& entity) {
        const uint32_t id = entity.id();
        if (id >= _slotOf.size()) GrowSlotOf(id);
        // The holes that members left are filled before the slots grow: joining order stays. A
        // walk reads the slots where they are, so while one is on they are left as they lie.
        if (_slots.size() == _slots.capacity() && _count < _slots.size() && _walks == 0) Compact();
        _slotOf[id] = int32_t(_slots.size());
        _slots.push_back(&entity);
        ++_count;
        entity.Hold();
    }
    // The slots before `_first` are all holes: a member that leaves from the front moves it on,
    // so members leaving in the order they joined leave no holes to compact.
    ECS_HOT void Remove(Entity& entity) {
        const size_t slot = size_t(_slotOf[entity.id()]);
        _slotOf[entity.id()] = -1;
        --_count;
        if (_walks == 0) {
            _slots[slot] = nullptr;
            AfterLeaving(slot);
        } else {
            ++_stale;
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
    void Compact() const;
    void CountReaders(int change);

    Matcher _matcher;
    // Tidying after a walk may compact the slots of a const group.
    mutable std::vector<Entity*> _slots;   // joining order; null where an entity left
    mutable std::vector<int32_t> _slotOf;  // by entity id; -1 when not a member
    size_t _count = 0;
    mutable size_t _first = 0;  // the first slot that may hold a member
    std::vector<GroupObserver*> _onAdded;
    std::vector<GroupObserver*> _onRemoved;
    std::vector<Collection*> _collectOnAdded;
    std::vector<Collection*> _collectOnRemoved;
    std::vector<Collection*> _collectOnChange;  // of either event, each once, removals' first
    ContextBase* _readers = nullptr;
    size_t _idRoom = 0;
    // Walks going on, and members that left during them and still lie in their slots. Walking
    // changes no membership, so a const group may be walked.
    mutable int _walks = 0;
    mutable size_t _stale = 0;
    bool _silent = true;     // no observer and no collection hears of changes
    bool _observed = false;  // an observer hears of additions or removals
};

// A walk over a group's members (`for (Entity* entity : group.Members())`). The outermost walk of
// a group reads its slots in place; one begun during another walk of the same group copies the
// members first, since the slots then hold some that left before it began.
class GroupWalk {
public:
    class iterator {
    public:
        Entity* operator*() const { return _copy ? _copy[_at] : _group->_slots[_at]; }
        iterator& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        bool operator!=(const iterator& other) const { return _at != other._at; }
        bool operator==(const iterator& other) const { return _at == other._at; }

    private:
        friend class GroupWalk;
        iterator(const Group* group, Entity* const* copy, size_t at, size_t end)
            : _group(group), _copy(copy), _at(at), _end(end) {
            Skip();
        }
        void Skip() {
            if (!_copy)
                while (_at < _end && !_group->_slots[_at]) ++_at;
        }
        const Group* _group;
        Entity* const* _copy;
        size_t _at;
        size_t _end;
    };

    explicit GroupWalk(const Group& group) : _group(group) {
        if (group._walks == 0) {
            _begin = group._first;
            _end = group._slots.size();
        } else {
            group.GetEntities(_copy);
            _end = _copy.size();
        }
        // Counted once nothing more can throw, so that the destructor ends only a begun walk.
        ++group._walks;
    }
    GroupWalk(const GroupWalk&) = delete;
    GroupWalk& operator=(const GroupWalk&) = delete;
    ~GroupWalk() { _group.EndWalk(); }

    iterator begin() const {
        return iterator(&_group, _copy.empty() ? nullptr : _copy.data(), _begin, _end);
    }
    iterator end() const { return iterator(&_group, nullptr, _end, _end); }

private:
    const Group& _group;
    size_t _begin = 0;
    size_t _end = 0;
    std::vector<Entity*> _copy;  // only for a walk begun during another
};

GroupWalk Group::Members() const {
    return GroupWalk(*this);
}

}  // namespace ecs
