#pragma once
// A group: the entities of one context that match a matcher, in the order they joined.

#include <cstdint>
#include <vector>

#include "ecs/entity.h"
#include "ecs/matcher.h"

namespace ecs {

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

class Group {
public:
    explicit Group(const Matcher& matcher) : _matcher(matcher) {}
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    ~Group();

    const Matcher& matcher() const { return _matcher; }
    size_t count() const { return _count; }
    bool ContainsEntity(const Entity& entity) const;
    // None when the group is empty; throws when it holds more than one entity.
    Entity* GetSingleEntity() const;
    // Clears `buffer` and fills it with the current members in joining order.
    void GetEntities(std::vector<Entity*>& buffer) const;

    void AddObserver(GroupObserver* observer);
    void RemoveObserver(GroupObserver* observer);

    // Called by the context.
    void HandleEntitySilently(Entity& entity);
    void HandleEntity(Entity& entity, int index, IComponent* component);
    void UpdateEntity(Entity& entity, int index, IComponent* previous, IComponent* next);

private:
    bool Add(Entity& entity);
    bool Remove(Entity& entity);
    void Compact();

    Matcher _matcher;
    std::vector<Entity*> _slots;   // joining order; null where an entity left
    std::vector<int32_t> _slotOf;  // by entity id; -1 when not a member
    size_t _count = 0;
    std::vector<GroupObserver*> _observers;
};

}  // namespace ecs
