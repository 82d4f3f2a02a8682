#pragma once
// A dictionary sorted by key (plain byte order) whose lookup of any text gives the entry with
// the nearest key at or after it. The nearest keys come from the search itself: its comparer
// records, at each key that the search compares the text with, whether that key lies at or
// below the text and whether at or above it, and the last of each is the nearest.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace DeveloperConsole::Backend::Internal {

class AutoCompleteComparer {
public:
    // Below, at or above zero as x sorts before, with or after y. Records y as the lower bound
    // when x is not less than y, and as the upper bound when x is not greater.
    int Compare(std::string_view x, std::string_view y) {
        const int order = x.compare(y);
        if (order >= 0) _lowerBound = std::string(y);
        if (order <= 0) _upperBound = std::string(y);
        return order;
    }
    // Forgets both bounds.
    void Reset() {
        _lowerBound.reset();
        _upperBound.reset();
    }
    const std::optional<std::string>& lowerBound() const { return _lowerBound; }
    const std::optional<std::string>& upperBound() const { return _upperBound; }

private:
    std::optional<std::string> _lowerBound;
    std::optional<std::string> _upperBound;
};

template <class T>
class AutoCompleteDictionary {
    // A text being looked for: only comparisons with it go through the recording comparer.
    struct Probe {
        std::string_view text;
    };
    struct KeyOrder {
        using is_transparent = void;
        AutoCompleteComparer* comparer;

        bool operator()(std::string_view a, std::string_view b) const { return a < b; }
        bool operator()(const Probe& x, std::string_view key) const {
            return comparer->Compare(x.text, key) < 0;
        }
        bool operator()(std::string_view key, const Probe& x) const {
            return comparer->Compare(x.text, key) > 0;
        }
    };

public:
    using Map = std::map<std::string, T, KeyOrder>;

    AutoCompleteDictionary() : _entries(KeyOrder{&_comparer}) {}
    // The map's order points at this dictionary's comparer.
    AutoCompleteDictionary(const AutoCompleteDictionary&) = delete;
    AutoCompleteDictionary& operator=(const AutoCompleteDictionary&) = delete;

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
        Search(text);
        return ValueOf(_comparer.upperBound() ? _comparer.upperBound() : _comparer.lowerBound());
    }
    // The value of the greatest key not greater than `text`; throws when every key is greater.
    T& LowerBound(std::string_view text) {
        Search(text);
        if (!_comparer.lowerBound()) throw std::out_of_range("every key is greater");
        return ValueOf(_comparer.lowerBound());
    }
    // The value of the smallest key not less than `text`; throws when every key is less.
    T& UpperBound(std::string_view text) {
        Search(text);
        if (!_comparer.upperBound()) throw std::out_of_range("every key is less");
        return ValueOf(_comparer.upperBound());
    }

private:
    // A presence test for the text, which leaves the comparer holding its nearest keys.
    void Search(std::string_view text) {
        _comparer.Reset();
        [[maybe_unused]] const bool present = _entries.find(Probe{text}) != _entries.end();
    }
    T& ValueOf(const std::optional<std::string>& key) { return _entries.find(*key)->second; }

    AutoCompleteComparer _comparer;
    Map _entries;
};

}  // namespace DeveloperConsole::Backend::Internal
