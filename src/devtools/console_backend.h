#pragma once
// The developer console's backend: named commands, typed variables and marked members, the
// parsing of a typed line, the output with its colour-tagged lines (the last few thousand of
// them), and the capture of every log message.

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "devtools/auto_complete_dictionary.h"
#include "devtools/trie.h"

namespace engine {
class Scene;
}

namespace DeveloperConsole {

using Colour = glm::vec4;  // red, green, blue, alpha in 0..1

// The text operations that console lines share.
namespace ConsoleUtility {
// "<color=#RRGGBB>": the channels clamped to 0..1, to the nearest of 0..255 (a half to even).
std::string ToHex(const Colour& colour);
std::string WrapInColor(std::string_view colorTag, std::string_view value);
// The same text into `result`; returns its length in characters (not bytes).
size_t WrapInColor(std::string_view colorTag, std::string_view value, std::string& result);
// Every line break as " | ".
std::string DeNewLine(std::string_view message);
}  // namespace ConsoleUtility

// The colours of the output's prefixes and of greyed suggestion text.
struct ConsoleColors {
    Colour error{1.0f};
    Colour warning{1.0f};
    Colour log{1.0f};
    Colour command{1.0f};
    Colour suggestionGreyed{1.0f};
};

// A typed value that does not convert to the variable's type.
class ConversionError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace DeveloperConsole

namespace DeveloperConsole::Backend {

// The text as a value: a whole number, a number with a point, a bool ("true", "false", "1" or
// "0", in any case) or the text itself. Throws ConversionError.
template <class T>
T StringToObject(const std::string& text);
template <>
int StringToObject<int>(const std::string& text);
template <>
float StringToObject<float>(const std::string& text);
template <>
bool StringToObject<bool>(const std::string& text);
template <>
std::string StringToObject<std::string>(const std::string& text);

// Words of `line` at every blank, empty ones kept: "a  b" gives "a", "" and "b".
std::vector<std::string> SplitKeepingEmpty(std::string_view line);

class ConsoleBackend;
using Owner = const void*;  // whoever registered a callback or setter
using CommandCallback = std::function<void(const std::vector<std::string>& words)>;

// A named entry: callbacks of one or more owners, each given the line's words (empty words
// kept; word 0 is the name).
class Command {
public:
    Command(std::string name, std::string description, ConsoleBackend& backend)
        : _name(std::move(name)), _description(std::move(description)), _backend(backend) {}
    virtual ~Command() = default;

    const std::string& name() const { return _name; }
    const std::string& description() const { return _description; }
    virtual void Execute(const std::string& line);

    // Throws std::logic_error when the owner has a callback for this name already.
    void AddCommand(Owner owner, CommandCallback callback);
    bool RemoveCommand(Owner owner);
    bool empty() const { return _callbacks.empty(); }

protected:
    ConsoleBackend& backend() const { return _backend; }

private:
    std::string _name;
    std::string _description;
    ConsoleBackend& _backend;
    std::vector<std::pair<Owner, CommandCallback>> _callbacks;
};

// A variable of type int, float or bool: a line "name value" hands the value to every setter.
template <class T>
class Variable final : public Command {
public:
    using Setter = std::function<void(T)>;
    Variable(std::string name, std::string description, ConsoleBackend& backend)
        : Command(std::move(name), std::move(description), backend) {}

    void Execute(const std::string& line) override;
    void AddSetter(Owner owner, Setter setter);
    bool RemoveSetter(Owner owner);
    bool hasSetters() const { return !_setters.empty(); }
    // Converts the text; throws ConversionError when it does not convert.
    void SetFromString(const std::string& value);

private:
    std::vector<std::pair<Owner, Setter>> _setters;
};

class ConsoleBackend {
public:
    // The output keeps this many lines, and the history this many typed lines; older ones go.
    static constexpr size_t kMaxOutputLines = 4000;
    static constexpr size_t kMaxCommandHistory = 1000;

    // Marked members reach the live objects of `scene`; without one they reach nothing.
    ConsoleBackend(bool captureLog, const ConsoleColors& colors,
                   const engine::Scene* scene = nullptr);
    ~ConsoleBackend();
    ConsoleBackend(const ConsoleBackend&) = delete;
    ConsoleBackend& operator=(const ConsoleBackend&) = delete;

    void RegisterCommand(const std::string& name, Owner owner, CommandCallback callback,
                         const std::string& helpDescription = {});
    void RemoveCommandIfExists(std::string_view name, Owner owner);
    template <class T>
    void RegisterVariable(typename Variable<T>::Setter setter, Owner owner, const std::string& name,
                          const std::string& description = {});
    template <class T>
    void UnregisterVariable(std::string_view name, Owner owner);
    // Drops the variable's name whoever still holds a setter for it.
    template <class T>
    void UnregisterVariable(const Variable<T>& variable);

    // Runs one typed line; a value that won't convert throws ConversionError, after the line
    // has been recorded.
    void ExecuteLine(const std::string& inputLine);
    void WriteLine(const std::string& line);
    void Print(const std::string& message) { WriteLine(message); }
    // Words of `line` at blanks, empty ones dropped.
    static std::vector<std::string> CComParameterSplit(std::string_view line);
    // The same, warning about words after the second.
    std::vector<std::string> CVarParameterSplit(std::string_view line);
    std::vector<std::string> CComParameterSplit(std::string_view line, size_t requiredParameters);
    void Echo(const std::vector<std::string>& words);
    void DumpCallStack(std::string_view stack);

    // Told of every line written, and of every line run with its entry.
    std::vector<std::function<void(const std::string&)>> OnWriteLine;
    std::vector<std::function<void(const std::string&, const Command&)>> OnExecutedCommand;

    const std::deque<std::string>& outputHistory() const { return _outputHistory; }
    const std::deque<std::string>& commandHistory() const { return _commandHistory; }
    const Trie<std::string>& commandsTrie() const { return _commandsTrie; }
    Internal::AutoCompleteDictionary<std::shared_ptr<Command>>& masterDictionary() {
        return _masterDictionary;
    }
    const std::string& greyColor() const { return _greyColor; }
    const engine::Scene* scene() const { return _scene; }

private:
    void ListCvars(const std::vector<std::string>& words);
    void Quit(const std::vector<std::string>& words);
    void LogHandler(int level, std::string_view message);
    void AddName(const std::string& name);
    // Registers the members of every class marked for it.
    void RegisterMarks();
    void WarnDropped(const std::vector<std::string>& words, size_t kept);

    friend class Command;
    template <class T>
    friend class Variable;

    Internal::AutoCompleteDictionary<std::shared_ptr<Command>> _commandDictionary;
    Internal::AutoCompleteDictionary<std::shared_ptr<Command>> _variableDictionary;
    Internal::AutoCompleteDictionary<std::shared_ptr<Command>> _attributeCommandsDictionary;
    Internal::AutoCompleteDictionary<std::shared_ptr<Command>> _masterDictionary;
    Trie<std::string> _commandsTrie;
    std::deque<std::string> _commandHistory;
    std::deque<std::string> _outputHistory;
    std::string _commandPrefix, _errorPrefix, _warningPrefix, _logPrefix, _greyColor;
    const engine::Scene* _scene;
    int _logHook = 0;
};

template <class T>
void Variable<T>::AddSetter(Owner owner, Setter setter) {
    for (const auto& [existing, unused] : _setters)
        if (existing == owner)
            throw std::logic_error("an owner registers one setter per variable: " + name());
    _setters.emplace_back(owner, std::move(setter));
}

template <class T>
bool Variable<T>::RemoveSetter(Owner owner) {
    for (size_t i = 0; i < _setters.size(); ++i) {
        if (_setters[i].first != owner) continue;
        _setters.erase(_setters.begin() + std::ptrdiff_t(i));
        return true;
    }
    return false;
}

template <class T>
void ConsoleBackend::RegisterVariable(typename Variable<T>::Setter setter, Owner owner,
                                      const std::string& name, const std::string& description) {
    if (std::shared_ptr<Command>* existing = _masterDictionary.Find(name)) {
        auto* variable = dynamic_cast<Variable<T>*>(existing->get());
        if (!variable)
            throw std::logic_error("the name is taken by another kind of entry: " + name);
        variable->AddSetter(owner, std::move(setter));
        return;
    }
    auto variable = std::make_shared<Variable<T>>(name, description, *this);
    variable->AddSetter(owner, std::move(setter));
    _variableDictionary.Add(name, variable);
    _masterDictionary.Add(name, variable);
    AddName(name);
}

template <class T>
void ConsoleBackend::UnregisterVariable(std::string_view name, Owner owner) {
    std::shared_ptr<Command>* entry = _variableDictionary.Find(name);
    if (!entry) return;
    auto* variable = dynamic_cast<Variable<T>*>(entry->get());
    if (!variable || !variable->RemoveSetter(owner) || variable->hasSetters()) return;
    const std::string key(name);
    _variableDictionary.Remove(key);
    _masterDictionary.Remove(key);
    _commandsTrie.Remove(key);
}

template <class T>
void ConsoleBackend::UnregisterVariable(const Variable<T>& variable) {
    const std::string key = variable.name();
    _variableDictionary.Remove(key);
    _masterDictionary.Remove(key);
    _commandsTrie.Remove(key);
}

}  // namespace DeveloperConsole::Backend
