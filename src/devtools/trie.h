#pragma once
// A dictionary from text keys to values kept as a tree of characters (bytes of UTF-8), whose
// prefix search yields every entry under a text in a fixed order: depth first, a node before
// its children, children in the order they were made. The empty key lives at the root: a
// prefix search from "" yields it first, but Keys, Values and Entries leave it out.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace DeveloperConsole::Backend {

template <class TValue>
struct TrieEntry {
    std::string Key;
    TValue Value;

    // "[key, value]"
    std::string ToString() const { return fmt::format("[{}, {}]", Key, Value); }
};

template <class TValue>
class Trie {
public:
    // Whether two characters lead to the same child.
    using CharComparer = std::function<bool(char, char)>;

    class TrieNode {
    public:
        TrieNode(char character, TrieNode* parent, CharComparer equal)
            : keyChar(character), Parent(parent), comparer(std::move(equal)) {}

        // The characters of the path from the root's child down to this node.
        std::string Key() const {
            std::string key;
            for (const TrieNode* node = this; node->Parent; node = node->Parent)
                key.insert(key.begin(), node->keyChar);
            return key;
        }
        const TrieNode* Child(char c) const { return ChildOf(*this, c); }
        TrieNode* Child(char c) { return ChildOf(*this, c); }

        char keyChar;
        bool IsTerminal = false;
        TValue Value{};  // meaningful only while IsTerminal
        TrieNode* Parent;
        CharComparer comparer;
        std::vector<std::unique_ptr<TrieNode>> children;  // in the order they were made

    private:
        template <class Node>
        static Node* ChildOf(Node& node, char c) {
            for (const auto& child : node.children)
                if (node.comparer(child->keyChar, c)) return child.get();
            return nullptr;
        }
    };

    Trie() : Trie(CharComparer([](char a, char b) { return a == b; })) {}
    explicit Trie(CharComparer equal) : _root(0, nullptr, std::move(equal)) {}
    Trie(const Trie& other) : _root(0, nullptr, other._root.comparer) { CopyFrom(other); }
    Trie& operator=(const Trie& other) {
        if (this != &other) {
            Clear();
            _root.comparer = other._root.comparer;
            CopyFrom(other);
        }
        return *this;
    }

    // Throws std::invalid_argument when the key is stored already; the nodes made on the way
    // stay.
    void Add(std::string_view key, TValue value) {
        TrieNode& node = Make(key);
        if (node.IsTerminal)
            throw std::invalid_argument("An element with the same charKey already exists: '" +
                                        std::string(key) + "'");
        node.IsTerminal = true;
        node.Value = std::move(value);
        ++_count;
    }
    void Add(const TrieEntry<TValue>& entry) { Add(entry.Key, entry.Value); }
    // Adds each entry in turn; a key already stored stops it there, keeping those added before.
    template <class Entries>
    void AddRange(const Entries& entries) {
        for (const TrieEntry<TValue>& entry : entries) Add(entry);
    }
    // Throws std::out_of_range when the key is not stored.
    const TValue& operator[](std::string_view key) const {
        const TrieNode* node = Find(key);
        if (!node || !node->IsTerminal)
            throw std::out_of_range("The given charKey was not present in the trie.");
        return node->Value;
    }
    // Writing by key: stores the key, or gives a stored one the new value.
    void Set(std::string_view key, TValue value) {
        TrieNode& node = Make(key);
        if (!node.IsTerminal) ++_count;
        node.IsTerminal = true;
        node.Value = std::move(value);
    }
    bool ContainsKey(std::string_view key) const {
        const TrieNode* node = Find(key);
        return node && node->IsTerminal;
    }
    // The key is stored with this very value.
    bool Contains(const TrieEntry<TValue>& entry) const {
        const TrieNode* node = Find(entry.Key);
        return node && node->IsTerminal && node->Value == entry.Value;
    }
    // `value` becomes the stored one, or a default value when the key is not stored.
    bool TryGetValue(std::string_view key, TValue& value) const {
        const TrieNode* node = Find(key);
        if (!node || !node->IsTerminal) {
            value = TValue();
            return false;
        }
        value = node->Value;
        return true;
    }
    // Drops the key and the nodes that led only to it.
    bool Remove(std::string_view key) {
        TrieNode* node = Find(key);
        if (!node || !node->IsTerminal) return false;
        RemoveAt(*node);
        return true;
    }
    // Drops the key only while it holds this very value.
    bool Remove(const TrieEntry<TValue>& entry) {
        TrieNode* node = Find(entry.Key);
        if (!node || !node->IsTerminal || !(node->Value == entry.Value)) return false;
        RemoveAt(*node);
        return true;
    }
    // Forgets every key, the empty one too.
    void Clear() {
        _root.children.clear();
        _root.IsTerminal = false;
        _root.Value = TValue();
        _count = 0;
    }
    // Every stored key, the empty one included.
    size_t Count() const { return _count; }
    const TrieNode& root() const { return _root; }

    // Every entry whose key starts with `prefix`, the key equal to it (when stored) first.
    std::vector<TrieEntry<TValue>> GetByPrefix(std::string_view prefix) const {
        std::vector<TrieEntry<TValue>> entries;
        const TrieNode* node = Find(prefix);
        if (!node) return entries;
        std::string key = node->Key();
        Collect(*node, key, entries);
        return entries;
    }
    // The stored entries below the root.
    std::vector<TrieEntry<TValue>> Entries() const {
        std::vector<TrieEntry<TValue>> entries;
        std::string key;
        for (const auto& child : _root.children) {
            key.assign(1, child->keyChar);
            Collect(*child, key, entries);
        }
        return entries;
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (TrieEntry<TValue>& entry : Entries()) keys.push_back(std::move(entry.Key));
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (TrieEntry<TValue>& entry : Entries()) values.push_back(std::move(entry.Value));
        return values;
    }

private:
    const TrieNode* Find(std::string_view key) const { return FindFrom(_root, key); }
    TrieNode* Find(std::string_view key) { return FindFrom(_root, key); }
    template <class Node>
    static Node* FindFrom(Node& root, std::string_view key) {
        Node* node = &root;
        for (char c : key) {
            node = node->Child(c);
            if (!node) return nullptr;
        }
        return node;
    }
    TrieNode& Make(std::string_view key) {
        TrieNode* node = &_root;
        for (char c : key) {
            TrieNode* child = node->Child(c);
            if (!child) {
                node->children.push_back(std::make_unique<TrieNode>(c, node, _root.comparer));
                child = node->children.back().get();
            }
            node = child;
        }
        return *node;
    }
    // The node stops holding its key; then it and every parent that leads to nothing else
    // leave the tree. The root always stays.
    void RemoveAt(TrieNode& removed) {
        removed.IsTerminal = false;
        removed.Value = TValue();
        --_count;
        TrieNode* node = &removed;
        while (node->Parent && !node->IsTerminal && node->children.empty()) {
            TrieNode* parent = node->Parent;
            auto& siblings = parent->children;
            for (size_t i = 0; i < siblings.size(); ++i) {
                if (siblings[i].get() != node) continue;
                siblings.erase(siblings.begin() + std::ptrdiff_t(i));
                break;
            }
            node = parent;
        }
    }
    static void Collect(const TrieNode& node, std::string& key,
                        std::vector<TrieEntry<TValue>>& out) {
        if (node.IsTerminal) out.push_back({key, node.Value});
        for (const auto& child : node.children) {
            key.push_back(child->keyChar);
            Collect(*child, key, out);
            key.pop_back();
        }
    }
    void CopyFrom(const Trie& other) {
        if (other._root.IsTerminal) Add("", other._root.Value);
        for (TrieEntry<TValue>& entry : other.Entries()) Add(entry.Key, std::move(entry.Value));
    }

    TrieNode _root;
    size_t _count = 0;
};

}  // namespace DeveloperConsole::Backend
