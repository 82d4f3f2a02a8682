/*
 * Keeps two maps: lookups try the pending one first, then the stored one, and setters touch only
 * the pending one. Commit hands the pending map to the subclass's Write and merges it into the
 * stored one only on success.
 */
#include "engine/prefs/preferences.h"

#include <limits>

namespace engine {

const Preferences::Value* Preferences::Find(std::string_view key) const {
    if (auto found = _pending.find(key); found != _pending.end()) return &found->second;
    if (auto found = _stored.find(key); found != _stored.end()) return &found->second;
    return nullptr;
}

void Preferences::Set(std::string_view key, Value value) {
    if (key.empty()) throw std::invalid_argument("a preference key must not be empty");
    auto found = _pending.find(key);
    // A second change to a key before a commit replaces the first, so only the last is written.
    if (found != _pending.end()) {
        found->second = std::move(value);
    } else {
        _pending.emplace(std::string(key), std::move(value));
    }
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const Value* value = Find(key);
    if (value == nullptr || !std::holds_alternative<std::string>(*value)) {
        return std::string(fallback);
    }
    return std::get<std::string>(*value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const Value* value = Find(key);
    if (value == nullptr || !std::holds_alternative<int64_t>(*value)) return fallback;
    // The table could have been edited by hand: a number too big for an int is not one of ours.
    int64_t number = std::get<int64_t>(*value);
    // For example, 2147483648 is one too many and gives the fallback.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        return fallback;
    }
    return static_cast<int>(number);
}

void Preferences::SetInt(std::string_view key, int value) {
    Set(key, int64_t{value});
}

bool Preferences::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

bool Preferences::Commit() {
    if (_pending.empty()) return true;
    // Leaves before either map is touched, which keeps the changes for another try.
    if (!Write(_pending)) return false;
    // Moving empties the pending texts, so the map is cleared straight after.
    for (auto& [key, value] : _pending) _stored.insert_or_assign(key, std::move(value));
    _pending.clear();
    return true;
}

}  // namespace engine
