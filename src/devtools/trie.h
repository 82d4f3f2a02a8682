#pragma once
// A dictionary from text keys to values kept as a tree of characters (bytes of UTF-8), whose
// prefix search yields every entry under a text in a fixed order: depth first, a node before
// its children, children in the order they were made. The empty key lives at the root and
// comes first.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace DeveloperConsole::Backend {

template <class TValue>
struct TrieEntry {
    std::string Key;
    TValue Value;
};

template <class TValue>
class Trie {
public:
    Trie() = default;
    Trie(const Trie& other) { CopyFrom(other); }
    Trie& operator=(const Trie& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }

    // Throws std::invalid_argument when the key is stored already.
    void Add(std::string_view key, TValue value) {
        Node& node = Make(key);
        if (node.terminal)
            throw std::invalid_argument("An element with the same charKey already exists: '" +
                                        std::string(key) + "'");
        node.terminal = true;
        node.value = std::move(value);
        ++_count;
    }
    // Throws std::out_of_range when the key is not stored.
    const TValue& operator[](std::string_view key) const {
        const Node* node = Find(key);
        if (!node || !node->terminal)
            throw std::out_of_range("The given charKey was not present in the trie.");
        return node->value;
    }
    // Stores or overwrites.
    void Set(std::string_view key, TValue value) {
        Node& node = Make(key);
        if (!node.terminal) ++_count;
        node.terminal = true;
        node.value = std::move(value);
    }
    bool ContainsKey(std::string_view key) const {
        const Node* node = Find(key);
        return node && node->terminal;
    }
    bool TryGetValue(std::string_view key, TValue& value) const {
        const Node* node = Find(key);
        if (!node || !node->terminal) return false;
        value = node->value;
        return true;
    }
    // Drops the key and the nodes that led only to it.
    bool Remove(std::string_view key) {
        std::vector<Node*> path{&_root};
        for (char c : key) {
            Node* child = path.back()->Child(c);
            if (!child) return false;
            path.push_back(child);
        }
        if (!path.back()->terminal) return false;
        path.back()->terminal = false;
        path.back()->value = TValue();
        --_count;
        for (size_t i = path.size() - 1; i > 0; --i) {
            Node* node = path[i];
            if (node->terminal || !node->children.empty()) break;
            path[i - 1]->Detach(node);
        }
        return true;
    }
    // Forgets every key, the empty one too.
    void Clear() {
        _root.children.clear();
        _root.terminal = false;
        _root.value = TValue();
        _count = 0;
    }
    size_t Count() const { return _count; }

    // Every entry whose key starts with `prefix`, the key equal to it (when stored) first.
    std::vector<TrieEntry<TValue>> GetByPrefix(std::string_view prefix) const {
        std::vector<TrieEntry<TValue>> entries;
        const Node* node = Find(prefix);
        if (!node) return entries;
        std::string key(prefix);
        Collect(*node, key, entries);
        return entries;
    }
    std::vector<TrieEntry<TValue>> Entries() const { return GetByPrefix(""); }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (TrieEntry<TValue>& entry : Entries()) keys.push_back(std::move(entry.Key));
        return keys;
    }

private:
    struct Node {
        char keyChar = 0;
        bool terminal = false;
        TValue value{};
        std::vector<std::unique_ptr<Node>> children;  // in the order they were made

        Node* Child(char c) const {
            for (const auto& child : children)
                if (child->keyChar == c) return child.get();
            return nullptr;
        }
        void Detach(const Node* child) {
            for (size_t i = 0; i < children.size(); ++i) {
                if (children[i].get() != child) continue;
                children.erase(children.begin() + std::ptrdiff_t(i));
                return;
            }
        }
    };

    const Node* Find(std::string_view key) const {
        const Node* node = &_root;
        for (char c : key) {
            node = node->Child(c);
            if (!node) return nullptr;
        }
        return node;
    }
    Node& Make(std::string_view key) {
        Node* node = &_root;
        for (char c : key) {
            Node* child = node->Child(c);
            if (!child) {
                node->children.push_back(std::make_unique<Node>());
                child = node->children.back().get();
                child->keyChar = c;
            }
            node = child;
        }
        return *node;
    }
    static void Collect(const Node& node, std::string& key, std::vector<TrieEntry<TValue>>& out) {
        if (node.terminal) out.push_back({key, node.value});
        for (const auto& child : node.children) {
            key.push_back(child->keyChar);
            Collect(*child, key, out);
            key.pop_back();
        }
    }
    void CopyFrom(const Trie& other) {
        for (TrieEntry<TValue>& entry : other.Entries()) Add(entry.Key, std::move(entry.Value));
    }

    Node _root;
    size_t _count = 0;
};

}  // namespace DeveloperConsole::Backend
