#pragma once
// An entity: a numbered set of component slots in one context.
//
// A destroyed entity stays safe to hold and to test (`isEnabled()` is false and every accessor
// throws); its context reuses it only once no owner (group, collector, index, view link) holds it.

#include <cstdint>
#include <functional>
#include <vector>

#include "ecs/component.h"

namespace ecs {

class ContextBase;

class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    // Position of this entity object in its context; stable while the object exists.
    uint32_t id() const { return _id; }
    // Number given at (re)creation, counting from the context's start index.
    int creationIndex() const { return _creationIndex; }
    bool isEnabled() const { return _enabled; }
    ContextBase& context() const { return *_context; }
    int totalComponents() const { return int(_components.size()); }

    bool HasComponent(int index) const {
        return index >= 0 && size_t(index) < _components.size() && _components[size_t(index)];
    }
    IComponent* GetComponent(int index) const;
    // Component instances come from the context's pool of their index; add and replace take
    // ownership of one made there (`CreateComponent`) or of a flag's shared instance.
    IComponent* CreateComponent(int index);
    void AddComponent(int index, IComponent* component);
    void ReplaceComponent(int index, IComponent* component);
    void RemoveComponent(int index);
    void RemoveAllComponents();
    // Indices of the components present, ascending.
    void GetComponentIndices(std::vector<int>& out) const;

    // Removes every component, tells the destroy subscribers, and retires the entity.
    void Destroy();

    // Subscriptions to the destroy event; a subscriber may unsubscribe itself during the call.
    int SubscribeDestroy(std::function<void(Entity&)> callback);
    void UnsubscribeDestroy(int subscription);

    // Owner tracking: holding twice with the same owner, or letting go of an entity that the owner
    // does not hold, throws.
    void Retain(const void* owner);
    void Release(const void* owner);
    bool IsRetainedBy(const void* owner) const;
    int retainCount() const { return int(_owners.size()); }

private:
    friend class ContextBase;
    void Reactivate(ContextBase* context, uint32_t id, int creationIndex, int totalComponents);
    void RequireEnabled(const char* operation) const;
    void ThrowMissing(int index, const char* operation) const;

    ContextBase* _context = nullptr;
    uint32_t _id = 0;
    int _creationIndex = 0;
    bool _enabled = false;
    std::vector<IComponent*> _components;
    std::vector<const void*> _owners;
    struct DestroySubscription {
        int id;
        std::function<void(Entity&)> callback;
    };
    std::vector<DestroySubscription> _destroySubscribers;
    int _nextSubscription = 1;
};

// A view over entity pointers that yields typed references (`for (GameEntity& e : entities)`).
template <class TEntity>
class Entities {
public:
    class iterator {
    public:
        explicit iterator(Entity* const* at) : _at(at) {}
        TEntity& operator*() const { return static_cast<TEntity&>(**_at); }
        TEntity* operator->() const { return static_cast<TEntity*>(*_at); }
        iterator& operator++() {
            ++_at;
            return *this;
        }
        bool operator!=(const iterator& other) const { return _at != other._at; }
        bool operator==(const iterator& other) const { return _at == other._at; }

    private:
        Entity* const* _at;
    };

    Entities() = default;
    Entities(Entity* const* first, size_t count) : _first(first), _count(count) {}
    explicit Entities(const std::vector<Entity*>& entities)
        : _first(entities.data()), _count(entities.size()) {}

    iterator begin() const { return iterator(_first); }
    iterator end() const { return iterator(_first + _count); }
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    TEntity& operator[](size_t i) const { return static_cast<TEntity&>(*_first[i]); }

private:
    Entity* const* _first = nullptr;
    size_t _count = 0;
};

}  // namespace ecs
