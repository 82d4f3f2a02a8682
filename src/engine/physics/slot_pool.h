// Weak handles to things a world owns (shapes, bodies, triggers, agents). A handle is an index and
// a generation: removing a thing bumps its slot's generation, so an old handle never reaches the
// thing that reuses the slot. Looking up a stale handle finds nothing; Get throws.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// A typed handle: `Tag` keeps a body handle from being passed where a trigger is expected.
// The default handle is empty and never valid.
template <typename Tag>
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool empty() const { return generation == 0; }
    bool operator==(const Handle& other) const = default;
    bool operator<(const Handle& other) const {
        return index != other.index ? index < other.index : generation < other.generation;
    }
};

// Misuse of a physics or navigation world: a stale handle, a bad shape, a full crowd.
class WorldError : public std::logic_error {
public:
    explicit WorldError(const std::string& message) : std::logic_error(message) {}
};

// Slots are reused last-freed-first, which is deterministic: the same calls give the same handles.
template <typename Id, typename T>
class SlotPool {
public:
    Id Add(T value) {
        uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            index = static_cast<uint32_t>(_slots.size());
            _slots.push_back(Slot{});
        }
        Slot& slot = _slots[index];
        slot.value = std::move(value);
        return Id{index, slot.generation};
    }

    // False when the handle is empty or stale.
    bool Remove(Id id) {
        if (!Find(id)) return false;
        Slot& slot = _slots[id.index];
        slot.value.reset();
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        _free.push_back(id.index);
        return true;
    }

    T* Find(Id id) {
        if (id.index >= _slots.size()) return nullptr;
        Slot& slot = _slots[id.index];
        if (slot.generation != id.generation || !slot.value) return nullptr;
        return &*slot.value;
    }
    const T* Find(Id id) const { return const_cast<SlotPool*>(this)->Find(id); }

    // Throws WorldError naming `what` when the handle is empty or stale.
    T& Get(Id id, const char* what) {
        T* value = Find(id);
        if (!value) throw WorldError(std::string("stale or empty handle to a ") + what);
        return *value;
    }
    const T& Get(Id id, const char* what) const {
        return const_cast<SlotPool*>(this)->Get(id, what);
    }

    // The live handle at `index`, or an empty one.
    Id HandleAt(uint32_t index) const {
        if (index >= _slots.size() || !_slots[index].value) return Id{};
        return Id{index, _slots[index].generation};
    }

    // Calls visit(id, value) for each live value, in slot order.
    template <typename Visit>
    void ForEach(Visit&& visit) {
        for (uint32_t i = 0; i < _slots.size(); ++i) {
            if (_slots[i].value) visit(Id{i, _slots[i].generation}, *_slots[i].value);
        }
    }

    // Live handles in slot order.
    std::vector<Id> Handles() const {
        std::vector<Id> ids;
        for (uint32_t i = 0; i < _slots.size(); ++i) {
            if (_slots[i].value) ids.push_back(Id{i, _slots[i].generation});
        }
        return ids;
    }

    size_t size() const { return _slots.size() - _free.size(); }

private:
    struct Slot {
        uint32_t generation = 1;
        std::optional<T> value;
    };

    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
};

}  // namespace engine
