#pragma once
// A dictionary sorted by key (plain byte order) whose lookup of any text gives the entry with
// the nearest key at or after it.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace DeveloperConsole::Backend::Internal {

template <class T>
class AutoCompleteDictionary {
public:
    using Map = std::map<std::string, T, std::less<>>;

    void Add(const std::string& key, T value) {
        if (!_entries.emplace(key, std::move(value)).second)
            throw std::invalid_argument("An item with the same key has already been added: " + key);
    }
    // Adds each entry in turn; a key already stored stops it there, keeping those added before.
    template <class Entries>
    void AddRange(const Entries& entries) {
        for (const auto& [key, value] : entries) Add(key, value);
    }
    bool Remove(std::string_view key) {
        auto found = _entries.find(key);
        if (found == _entries.end()) return false;
        _entries.erase(found);
        return true;
    }
    bool ContainsKey(std::string_view key) const { return _entries.find(key) != _entries.end(); }
    // Null when the key is not stored.
    T* Find(std::string_view key) {
        auto found = _entries.find(key);
        return found == _entries.end() ? nullptr : &found->second;
    }
    const Map& entries() const { return _entries; }
    bool empty() const { return _entries.empty(); }

    // The value of the smallest key not less than `text`, else of the greatest key. Throws
    // std::out_of_range on an empty dictionary.
    T& AutoCompleteLookup(std::string_view text) {
        if (_entries.empty()) throw std::out_of_range("the dictionary holds no entry");
        auto found = _entries.lower_bound(text);
        if (found == _entries.end()) --found;
        return found->second;
    }
    // The value of the greatest key not greater than `text`; throws when every key is greater.
    T& LowerBound(std::string_view text) {
        auto found = _entries.upper_bound(text);
        if (found == _entries.begin()) throw std::out_of_range("every key is greater");
        return std::prev(found)->second;
    }
    // The value of the smallest key not less than `text`; throws when every key is less.
    T& UpperBound(std::string_view text) {
        auto found = _entries.lower_bound(text);
        if (found == _entries.end()) throw std::out_of_range("every key is less");
        return found->second;
    }

private:
    Map _entries;
};

}  // namespace DeveloperConsole::Backend::Internal
