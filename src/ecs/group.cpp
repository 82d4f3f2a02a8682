/*
 * Keeps a group's membership and passes its changes on to observers and collections. Members lie
 * in `_slots` in joining order, `_slotOf` gives the slot of an entity id or -1, and one that
 * leaves makes a hole that Compact may close later. While a walk is on, the slots stay as they lie
 * and leavers are only counted in `_stale`; the end of the last walk calls Tidy, which catches up.
 * Whatever changes a listener list must then call Listen, which derives the flags that the inline
 * paths in the header test.
 */
#include "ecs/group.h"

#include <algorithm>

#include <fmt/format.h>

#include "ecs/context.h"
#include "ecs/error.h"

namespace ecs {
namespace {

// Takes out the first match only and keeps the order of the rest: an item added twice needs two
// removals, and an absent one changes nothing.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) list.erase(found);
}

}  // namespace

void Collection::Grow(uint32_t id) {
    // At least doubles, so that rising ids seldom reallocate: with 64 flags, id 64 gives 128 and
    // id 500 gives 501.
    _isCollected.resize(std::max(size_t(id) + 1, _isCollected.size() * 2), 0);
}

void Collection::Reserve(size_t ids) {
    if (_isCollected.size() < ids) _isCollected.resize(ids, 0);
}

Group::~Group() {
    for (size_t slot = _first; slot < _slots.size(); ++slot)
        if (Entity* entity = MemberAt(slot)) entity->LetGo();
}

Entity* Group::GetSingleEntity() const {
    if (_count == 0) return nullptr;
    if (_count > 1)
        throw EcsError(fmt::format("Cannot get the single entity of group {}: it holds {}",
                                   _matcher.ToString(), _count));
    for (size_t slot = _first; slot < _slots.size(); ++slot)
        if (Entity* entity = MemberAt(slot)) return entity;
    return nullptr;
}

void Group::GetEntities(std::vector<Entity*>& buffer) const {
    // The pointers are copied without a hold on the entities.
    buffer.clear();
    for (size_t slot = _first; slot < _slots.size(); ++slot)
        if (Entity* entity = MemberAt(slot)) buffer.push_back(entity);
}

// A member left `slot`, which is a hole now.
void Group::AfterLeaving(size_t slot) const {
    if (_count == 0) {
        // Clearing keeps the capacity, so an emptied group refills without allocating.
        _slots.clear();
        _first = 0;
        return;
    }
    // A member is left, so the scan meets a filled slot before the end.
    if (slot == _first)
        while (!_slots[_first]) ++_first;
    // Small spans are left alone. A span of 40 slots is compacted at 19 members, but not yet at
    // 20.
    if (_slots.size() - _first > 32 && _count < (_slots.size() - _first) / 2) Compact();
}

void Group::Tidy() const {
    // `_stale` must stay nonzero through this loop, since only then does MemberAt compare the slot
    // with `_slotOf`. An entity that left and rejoined during the walk lies in two slots, and the
    // older one is cleared here.
    for (size_t slot = _first; slot < _slots.size(); ++slot)
        if (_slots[slot] && !MemberAt(slot)) _slots[slot] = nullptr;
    _stale = 0;
    AfterLeaving(_first);
}

void Group::AddObserver(GroupObserver* observer, GroupEvent events) {
    // Only the step from no removal observer to the first is counted; a second one leaves the
    // context's count as it is. RemoveObserver mirrors this when the last one goes.
    const bool read = readsReplacedValues();
    if (events != GroupEvent::Removed) _onAdded.push_back(observer);
    if (events != GroupEvent::Added) _onRemoved.push_back(observer);
    if (!read && readsReplacedValues()) CountReaders(1);
    Listen();
}

void Group::RemoveObserver(GroupObserver* observer) {
    const bool read = readsReplacedValues();
    Erase(_onAdded, observer);
    Erase(_onRemoved, observer);
    if (read && !readsReplacedValues()) CountReaders(-1);
    Listen();
}

void Group::Listen() {
    // These flags let Join stop right after Add and UpdateEntity take its short path, so an
    // outdated one would drop events.
    _observed = !_onAdded.empty() || !_onRemoved.empty();
    _silent = !_observed && _collectOnAdded.empty() && _collectOnRemoved.empty();
    _collectOnChange = _collectOnRemoved;
    for (Collection* collection : _collectOnAdded)
        if (std::find(_collectOnChange.begin(), _collectOnChange.end(), collection) ==
            _collectOnChange.end())
            _collectOnChange.push_back(collection);
}

void Group::CountReaders(int change) {
    if (!_readers) return;
    for (int index : _matcher.indices()) _readers->CountReaders(index, change);
}

void Group::AddCollection(Collection* collection, GroupEvent events) {
    if (events != GroupEvent::Removed) _collectOnAdded.push_back(collection);
    if (events != GroupEvent::Added) _collectOnRemoved.push_back(collection);
    // ReserveIds reaches only the collections present when it runs, so a later one gets the known
    // room here.
    collection->Reserve(_idRoom);
    Listen();
}

void Group::RemoveCollection(Collection* collection) {
    Erase(_collectOnAdded, collection);
    Erase(_collectOnRemoved, collection);
    Listen();
}

void Group::ReserveIds(size_t ids) {
    _idRoom = std::max(_idRoom, ids);
    if (_slotOf.size() < _idRoom) _slotOf.resize(_idRoom, -1);
    // A group never holds more members than there are ids: with as many slots, it compacts
    // before it would grow, and so grows only here, when the context makes entity objects.
    if (_slots.capacity() < _idRoom) _slots.reserve(std::max(_idRoom, _slots.capacity() * 2));
    for (Collection* collection : _collectOnAdded) collection->Reserve(_idRoom);
    for (Collection* collection : _collectOnRemoved) collection->Reserve(_idRoom);
}

void Group::GrowSlotOf(uint32_t id) {
    _slotOf.resize(std::max(size_t(id) + 1, _slotOf.size() * 2), -1);
}

void Group::Compact() const {
    // `kept` never passes `slot`, so moving in place overwrites nothing unread. With `_first` at 2
    // and the slots hole, hole, A, hole, B, A goes to 0 and B to 1. No walk may be on, as it reads
    // by slot number.
    size_t kept = 0;
    for (size_t slot = _first; slot < _slots.size(); ++slot) {
        Entity* entity = _slots[slot];
        if (!entity) continue;
        _slotOf[entity->id()] = int32_t(kept);
        _slots[kept++] = entity;
    }
    _slots.resize(kept);
    _first = 0;
}

void Group::HandleEntitySilently(Entity& entity) {
    // No observer or collection hears of this change. ContainsEntity also compares the pointer,
    // where HandleEntity goes by the id alone.
    if (_matcher.Matches(entity)) {
        if (!ContainsEntity(entity)) Add(entity);
    } else if (ContainsEntity(entity)) {
        Remove(entity);
    }
}

void Group::LeaveTelling(Entity& entity, int index, IComponent* component) {
    // Keep the entity alive across the calls even if this was its last owner.
    entity.Hold();
    // Removal comes first, so observers find the entity already out of the group and the count
    // lowered.
    Remove(entity);
    if (!_onRemoved.empty()) TellRemoved(entity, index, component);
    for (Collection* collection : _collectOnRemoved) collection->Collect(entity);
    entity.LetGo();
}

void Group::UpdateObserved(Entity& entity, int index, IComponent* previous, IComponent* next) {
    // Feeding a collection calls nobody, so the lists of collections hold still meanwhile.
    if (!_onRemoved.empty()) TellRemoved(entity, index, previous);
    for (Collection* collection : _collectOnRemoved) collection->Collect(entity);
    // Tested only after the removal calls, since an observer may have changed the list during
    // them.
    if (!_onAdded.empty()) TellAdded(entity, index, next);
    for (Collection* collection : _collectOnAdded) collection->Collect(entity);
}

void Group::TellAdded(Entity& entity, int index, IComponent* component) {
    // By index, as an observer may add another during its call: the list may then reallocate, and
    // the newcomer is told in the same round.
    for (size_t i = 0; i < _onAdded.size(); ++i)
        _onAdded[i]->OnEntityAdded(*this, entity, index, component);
}

void Group::TellRemoved(Entity& entity, int index, IComponent* component) {
    for (size_t i = 0; i < _onRemoved.size(); ++i)
        _onRemoved[i]->OnEntityRemoved(*this, entity, index, component);
}

}  // namespace ecs
