#pragma once
// A matcher selects entities by the component indices they have: all of, any of, none of.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "ecs/entity.h"

namespace ecs {

class Matcher;

enum class GroupEvent : uint8_t { Added, Removed, AddedOrRemoved };

// What a collector listens for: entities entering (or leaving) the group of a matcher.
struct Trigger {
    const Matcher* matcher = nullptr;
    GroupEvent event = GroupEvent::Added;
};

class Matcher {
public:
    Matcher() = default;
    static Matcher AllOf(std::initializer_list<int> indices);
    static Matcher AllOf(std::initializer_list<const Matcher*> matchers);
    static Matcher AnyOf(std::initializer_list<int> indices);
    static Matcher AnyOf(std::initializer_list<const Matcher*> matchers);

    // The any-of refinement of an all-of matcher: all of these and at least one of those.
    Matcher WithAnyOf(std::initializer_list<int> indices) const;
    // The none-of refinement of an all-of or any-of matcher.
    Matcher NoneOf(std::initializer_list<int> indices) const;
    Matcher NoneOf(std::initializer_list<const Matcher*> matchers) const;

    // Inline, since every change of a watched component asks it of each group concerned: it
    // reads the entity's words of its component set, a mask per word, not each index. The first
    // masks of each kind are kept in the matcher itself, so that a group's test reads only the
    // group and the entity.
    ECS_HOT bool Matches(const Entity& entity) const {
        if (_never) return false;
        if (!_all.AllIn(entity)) return false;
        if (!_any.empty() && !_any.AnyIn(entity)) return false;
        return _none.empty() || !_none.AnyIn(entity);
    }
    // Every index the matcher mentions, sorted: the components whose changes concern its group.
    const std::vector<int>& indices() const { return _indices; }
    const std::vector<int>& allOf() const { return _allOf; }
    const std::vector<int>& anyOf() const { return _anyOf; }
    const std::vector<int>& noneOf() const { return _noneOf; }

    // Only for the readable text of diagnostics.
    Matcher& componentNames(const std::vector<std::string>* names) {
        _names = names;
        return *this;
    }
    const std::vector<std::string>* componentNamesList() const { return _names; }
    std::string ToString() const;

    Trigger Added() const { return {this, GroupEvent::Added}; }
    Trigger Removed() const { return {this, GroupEvent::Removed}; }
    Trigger AddedOrRemoved() const { return {this, GroupEvent::AddedOrRemoved}; }

    bool operator==(const Matcher& other) const {
        return _allOf == other._allOf && _anyOf == other._anyOf && _noneOf == other._noneOf;
    }

private:
    static Matcher Make(std::vector<int> allOf, std::vector<int> anyOf,
                        const std::vector<std::string>* names);
    void Finish();

    // The bits of some indices within one word of an entity's component set.
    struct Mask {
        size_t word;
        uint64_t bits;
    };
    // The masks of one kind: a matcher seldom spans more than a few words of the set, and those
    // it does are kept in place, the rest (if any) beside them.
    class Masks {
    public:
        Masks() = default;
        explicit Masks(const std::vector<Mask>& masks);
        bool empty() const { return _count == 0; }
        ECS_HOT bool AllIn(const Entity& entity) const {
            for (size_t i = 0; i < _inPlace; ++i)
                if ((entity.componentWord(_first[i].word) & _first[i].bits) != _first[i].bits)
                    return false;
            for (const Mask& mask : _more)
                if ((entity.componentWord(mask.word) & mask.bits) != mask.bits) return false;
            return true;
        }
        ECS_HOT bool AnyIn(const Entity& entity) const {
            for (size_t i = 0; i < _inPlace; ++i)
                if (entity.componentWord(_first[i].word) & _first[i].bits) return true;
            for (const Mask& mask : _more)
                if (entity.componentWord(mask.word) & mask.bits) return true;
            return false;
        }

    private:
        static constexpr size_t kInPlace = 3;
        size_t _inPlace = 0;
        size_t _count = 0;
        Mask _first[kInPlace] = {};
        std::vector<Mask> _more;
    };
    static std::vector<Mask> MasksOf(const std::vector<int>& indices);

    // What a match reads comes first.
    bool _never = false;  // an all-of index that no entity can have
    Masks _all, _any, _none;
    std::vector<int> _allOf, _anyOf, _noneOf, _indices;
    const std::vector<std::string>* _names = nullptr;
};

}  // namespace ecs
