// The key-value store that the game saves to: texts and integers under text keys.
//
// Setting only buffers the change; reads see buffered changes at once. Commit writes every buffered
// change in one go, so the game commits once a frame and a crash never keeps half a frame. When
// writing fails the changes stay buffered and the next Commit tries again.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Thrown when a store can't be opened; the message is one line that says why.
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Preferences {
public:
    using Value = std::variant<int64_t, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    virtual ~Preferences() = default;

    // A key holding an integer reads as the fallback here, and a text as the fallback in GetInt.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int fallback) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;

    // Writes the pending changes as one transaction. True when they are all stored (or there were
    // none); false, with the changes still pending and the reason logged, when writing failed.
    bool Commit();
    bool hasPending() const { return !_pending.empty(); }

protected:
    // What the store held when it was opened.
    void stored(Values values) { _stored = std::move(values); }

    // Stores every change or none of them; logs why and returns false when it can't.
    virtual bool Write(const Values& changes) = 0;

private:
    const Value* Find(std::string_view key) const;
    void Set(std::string_view key, Value value);

    Values _stored;
    Values _pending;
};

}  // namespace engine
