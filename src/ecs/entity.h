#pragma once
// An entity: a numbered set of components in one context.
//
// A destroyed entity stays safe to hold and to test (`isEnabled()` is false and every accessor
// throws); its context reuses it only once no owner (group, collector, index, view link) holds it.
//
// Which components an entity has is a bit set kept in the entity itself, so testing one and
// matching a group read no memory but the entity's own. The instances live in the context, in a
// column per component index ordered by entity id, so that a system walking entities in order
// walks each column in order.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ecs/component.h"

namespace ecs {

class ContextBase;

class alignas(64) Entity {
public:
    // The most components a context's registry may hold.
    static constexpr int kMaxComponents = 1024;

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
    int totalComponents() const { return _totalComponents; }

    bool HasComponent(int index) const {
        return index >= 0 && index < _totalComponents &&
               (_present[size_t(index) / 64] >> (unsigned(index) % 64) & 1u) != 0;
    }
    // A word of the set of components present: bit i of word w is index 64 * w + i.
    uint64_t componentWord(size_t word) const { return _present[word]; }
    // These five sit on every system's path; they are inline, defined in context.h, where the
    // columns, pools and groups that they reach are known.
    inline IComponent* GetComponent(int index) const;
    // Component instances come from the context's pool of their index; add and replace take
    // ownership of one made there (`CreateComponent`) or of a flag's shared instance.
    inline IComponent* CreateComponent(int index);
    inline void AddComponent(int index, IComponent* component);
    inline void ReplaceComponent(int index, IComponent* component);
    // A replacement written into the present instance, for when nothing that hears of it can
    // read the value it replaces (no group of the index tells observers of removals): the
    // instance to write into, or null, and then the replacement takes a new instance. The
    // groups hear of it as of any replacement once it is written.
    inline IComponent* InPlaceReplacement(int index);
    inline void ReplacedInPlace(int index, IComponent* component);
    // Pools the instance, unless it is a flag's one instance (`ComponentType::flag`).
    inline void RemoveComponent(int index);
    // Sets and clears a flag that its registry entry names (`ComponentType::flag`): only the set
    // of components changes, and the groups hear of it with the flag's one instance, which
    // `GetComponent` returns while the flag is set. No pool and no column is written.
    inline void SetFlag(int index);
    inline void ClearFlag(int index);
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
    void Retain(const void* owner) {
        if (IsRetainedBy(owner)) ThrowHeldTwice();
        Rare().owners.push_back(owner);
    }
    void Release(const void* owner) {
        if (!_rare) ThrowNotHeld();
        std::vector<const void*>& owners = _rare->owners;
        const size_t count = owners.size();
        size_t at = 0;
        while (at < count && owners[at] != owner) ++at;
        if (at == count) ThrowNotHeld();
        owners[at] = owners[count - 1];
        owners.pop_back();
        if (count == 1 && _holds == 0 && !_enabled && _context) OnLastRelease();
    }
    bool IsRetainedBy(const void* owner) const {
        if (!_rare) return false;
        for (const void* held : _rare->owners)
            if (held == owner) return true;
        return false;
    }
    // Holds of the framework's own owners (groups, collectors, reactive systems), which keep
    // their own record of whom they hold, by entity id, and so are only counted here: they sit
    // on the path of every component change.
    void Hold() { ++_holds; }
    void LetGo() {
        if (_holds <= 0) ThrowNotHeld();
        if (--_holds == 0 && !_enabled && _context && owners() == 0) OnLastRelease();
    }
    int retainCount() const { return _holds + int(owners()); }

private:
    friend class ContextBase;
    void Reactivate(ContextBase* context, uint32_t id, int creationIndex, int totalComponents);
    void RequireEnabled(const char* operation) const {
        if (!_enabled) ThrowDisabled(operation);
    }
    [[noreturn]] void ThrowDisabled(const char* operation) const;
    [[noreturn]] void ThrowHeldTwice() const;
    [[noreturn]] void ThrowNotHeld() const;
    void OnLastRelease();
    [[noreturn]] void ThrowMissing(int index, const char* operation) const;
    // Pools `component`, unless none, and throws.
    [[noreturn]] void ThrowPresent(int index, IComponent* component);
    [[noreturn]] void ThrowCannotGet(int index) const;
    // Called only for a change: the component was absent before it is marked present.
    void Mark(int index, bool present) {
        const uint64_t bit = uint64_t(1) << (unsigned(index) % 64);
        uint64_t& word = _present[size_t(index) / 64];
        word = present ? word | bit : word & ~bit;
        _componentCount += present ? 1 : -1;
    }
    // The lowest index at or above `from` that the entity has, or -1.
    int NextComponent(int from) const;

    // Outside owners and destroy subscribers, which few entities have: kept apart, made on first
    // use and kept for the entity object's life, so that the entity's first cache line holds
    // everything that a component change, a hold and a destruction read.
    struct DestroySubscription {
        int id;
        std::function<void(Entity&)> callback;
    };
    struct RareState {
        std::vector<const void*> owners;
        std::vector<DestroySubscription> destroySubscribers;
        int nextSubscription = 1;
    };
    RareState& Rare() {
        if (!_rare) _rare = std::make_unique<RareState>();
        return *_rare;
    }
    size_t owners() const { return _rare ? _rare->owners.size() : 0; }

    // The fields every component change reads come first, beside the first words of the set.
    ContextBase* _context = nullptr;
    uint32_t _id = 0;
    int _holds = 0;
    int _totalComponents = 0;
    int _creationIndex = 0;
    int _componentCount = 0;  // bits set in _present
    bool _enabled = false;
    std::unique_ptr<RareState> _rare;
    uint64_t _present[kMaxComponents / 64] = {};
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
