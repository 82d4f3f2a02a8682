/*
 * Turns a typed line into a call on a named entry and gathers the text the console shows.
 * ExecuteLine finds the entry in _masterDictionary by the line's first word and hands it the whole
 * line: a plain Command splits it and calls its callbacks, while a Variable converts the second
 * word and calls its setters. Each registered name sits in that dictionary, in one for its own
 * kind and in the trie, so adding or removing a name has to keep all three in step. Command
 * echoes, errors and captured log messages pass through WriteLine, which stores them and tells the
 * listeners.
 */
#include "devtools/console_backend.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "core/platform/services.h"
#include "devtools/console_marks.h"
#include "devtools/marked_commands.h"
#include "engine/log/log.h"

namespace DeveloperConsole {

namespace ConsoleUtility {

// Alpha is left out. A channel of 0.5 becomes 127.5, which rounds to the even 128 and prints as
// 80.
std::string ToHex(const Colour& colour) {
    auto channel = [](float value) {
        // NaN is caught first because std::clamp would let it through, and converting it to int is
        // undefined.
        const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
        return int(std::nearbyint(clamped * 255.0f));  // the default rounding: a half to even
    };
    return fmt::format("<color=#{:02X}{:02X}{:02X}>", channel(colour.r), channel(colour.g),
                       channel(colour.b));
}

std::string WrapInColor(std::string_view colorTag, std::string_view value) {
    return std::string(colorTag) + std::string(value) + "</color>";
}

// The count covers the tags as well: "é" within "<color=#FFFFFF>" and "</color>" gives 15 + 1 + 8
// = 24 characters, though it takes 25 bytes.
size_t WrapInColor(std::string_view colorTag, std::string_view value, std::string& result) {
    result = WrapInColor(colorTag, value);
    // Every byte but those that continue a character in UTF-8.
    return size_t(std::count_if(result.begin(), result.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string DeNewLine(std::string_view message) {
    std::string result;
    for (char c : message) {
        if (c == '\n')
            result += " | ";
        else
            result += c;
    }
    return result;
}

}  // namespace ConsoleUtility

namespace Backend {

std::vector<std::string> SplitKeepingEmpty(std::string_view line) {
    // Starting with one empty word keeps words.back() valid from the first character. The result
    // therefore has at least one word, and an empty line gives a single empty one.
    std::vector<std::string> words(1);
    for (char c : line) {
        if (c == ' ')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

template <>
int StringToObject<int>(const std::string& text) {
    int value = 0;
    // std::from_chars accepts no leading plus, so it is stepped over here. A lone "+" is left in
    // place and fails as a format error.
    const char* begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // Range is tested before format: 2147483648 is one past the largest int and ends here, while
    // "12a" stops at the "a" and fails the next test.
    if (error == std::errc::result_out_of_range)
        throw ConversionError("Value was either too large or too small for an Int32: " + text);
    if (error != std::errc() || end != text.data() + text.size())
        throw ConversionError("Input string was not in a correct format: " + text);
    return value;
}

template <>
float StringToObject<float>(const std::string& text) {
    // strtof reads the C locale's numbers: a point before the fraction, "nan" and "inf" too.
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    // strtof skips leading blanks and stops quietly at the first character it can't use, so both
    // cases are refused here: " 1.5" by its first character, "1.5x" by where parsing ended. The
    // test for empty text has to precede the look at text[0].
    if (text.empty() || end != text.c_str() + text.size() || std::isspace(text[0]))
        throw ConversionError("Input string was not in a correct format: " + text);
    return value;
}

template <>
bool StringToObject<bool>(const std::string& text) {
    std::string lower = text;
    // The cast matters because std::tolower is undefined for negative char values other than EOF.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    throw ConversionError("String was not recognized as a valid Boolean: " + text);
}

template <>
std::string StringToObject<std::string>(const std::string& text) {
    return text;
}

namespace {

template <class TList>
void PushCapped(TList& list, std::string line, size_t cap) {
    list.push_back(std::move(line));
    while (list.size() > cap) list.pop_front();
}

}  // namespace

void Command::Execute(const std::string& line) {
    if (_callbacks.empty()) {
        _backend.WriteLine("Missing target method for command: " + line);
        return;
    }
    // Empty words are kept so that a callback can tell "a  b" from "a b".
    const std::vector<std::string> words = SplitKeepingEmpty(line);
    // A callback may register or remove commands: run over a copy.
    const auto callbacks = _callbacks;
    for (const auto& [owner, callback] : callbacks) callback(words);
}

// The check comes before the insertion, so a refused callback leaves the list unchanged.
void Command::AddCommand(Owner owner, CommandCallback callback) {
    for (const auto& [existing, unused] : _callbacks)
        if (existing == owner)
            throw std::logic_error("an owner registers one callback per command: " + _name);
    _callbacks.emplace_back(owner, std::move(callback));
}

// Stopping at the first match is enough, since AddCommand allows an owner just one callback. The
// result tells the caller whether anything was removed.
bool Command::RemoveCommand(Owner owner) {
    for (size_t i = 0; i < _callbacks.size(); ++i) {
        if (_callbacks[i].first != owner) continue;
        _callbacks.erase(_callbacks.begin() + std::ptrdiff_t(i));
        return true;
    }
    return false;
}

template <class T>
void Variable<T>::Execute(const std::string& line) {
    const std::vector<std::string> words = backend().CVarParameterSplit(line);
    // A bare name or an unregistered one ends here without output or change.
    if (words.size() < 2 || !backend()._variableDictionary.ContainsKey(words[0])) return;
    // A value that doesn't convert throws here, so the confirmation below is written only after
    // the setters have run.
    SetFromString(words[1]);
    // The word list still holds surplus words, so its size picks the wording: "speed 5" reports
    // "speed has been set to 5", while "speed 5 9" first warns about the 9 and then reports "speed
    // is set to 5".
    backend().WriteLine(words[0] + (words.size() == 2 ? " has been set to " : " is set to ") +
                        words[1]);
}

template <class T>
void Variable<T>::SetFromString(const std::string& value) {
    // Converting once before the loop means that a bad value reaches none of the setters. The loop
    // runs over a copy, so a setter may add or remove setters.
    const T converted = StringToObject<T>(value);
    const auto setters = _setters;
    for (const auto& [owner, setter] : setters) setter(converted);
}

// Execute and SetFromString are defined in this source file, so a variable of another type would
// not link without its own line here.
template class Variable<int>;
template class Variable<float>;
template class Variable<bool>;

ConsoleBackend::ConsoleBackend(bool captureLog, const ConsoleColors& colors,
                               const engine::Scene* scene)
    : _scene(scene) {
    OnWriteLine.emplace_back([](const std::string&) {});
    OnExecutedCommand.emplace_back([](const std::string&, const Command&) {});
    // Each prefix opens a colour tag that it leaves unclosed; WrapInColor adds the closing tag
    // after the text.
    _commandPrefix = ConsoleUtility::ToHex(colors.command) + "[CMD]: ";
    _errorPrefix = ConsoleUtility::ToHex(colors.error) + "[ERR]: ";
    _warningPrefix = ConsoleUtility::ToHex(colors.warning) + "[WNG]: ";
    _logPrefix = ConsoleUtility::ToHex(colors.log) + "[LOG]: ";
    _greyColor = ConsoleUtility::ToHex(colors.suggestionGreyed);
    // The built-in names are registered before the marked members, so a marked member that also
    // uses one of them is refused as a duplicate.
    RegisterCommand(
        "console.list", this, [this](const std::vector<std::string>& words) { ListCvars(words); },
        "");
    RegisterCommand(
        "quit", this, [this](const std::vector<std::string>& words) { Quit(words); }, "");
    RegisterMarks();
    if (captureLog) {
        // Hooked up last, when the prefixes that LogHandler reads are already built.
        _logHook = engine::AddLogHook([this](engine::LogLevel level, std::string_view message) {
            LogHandler(int(level), message);
        });
    }
}

ConsoleBackend::~ConsoleBackend() {
    // The hook captures this object, so it has to go before the members are destroyed. Zero means
    // that no hook was added.
    if (_logHook) engine::RemoveLogHook(_logHook);
}

void ConsoleBackend::AddName(const std::string& name) {
    // A name removed and registered again may still be in the trie.
    if (!_commandsTrie.ContainsKey(name)) _commandsTrie.Add(name, name);
}

void ConsoleBackend::RegisterMarks() {
    for (const auto& type : Internal::MarkedTypes()) {
        if (!type->parsed) continue;
        for (const Internal::MarkedMethod& method : type->methods) {
            // With PrefixOnly, a mark named "player" on a method "Heal" gives "player.Heal";
            // otherwise the mark's name is used alone.
            const std::string name = method.mark.PrefixOnly
                                         ? method.mark.name + "." + method.methodName
                                         : method.mark.name;
            // The first entry to take a name keeps it; a later one is logged and passed over, and
            // the remaining members are still registered.
            if (_masterDictionary.ContainsKey(name)) {
                engine::LogError("Multiple Attribute ConsoleCommands with the same name: " + name +
                                 " , this is not allowed.");
                continue;
            }
            auto command = std::make_shared<Internal::AttributeCommand>(name, *type, method, *this);
            // RemoveCommandIfExists searches only _commandDictionary, so it leaves these entries
            // alone.
            _attributeCommandsDictionary.Add(name, command);
            _masterDictionary.Add(name, command);
            AddName(name);
        }
        auto addVariable = [this](const std::string& name,
                                  const std::shared_ptr<Command>& variable) {
            if (_masterDictionary.ContainsKey(name)) {
                engine::LogError("Multiple Attribute Variables with the same name: " + name +
                                 " , this is not allowed.");
                return;
            }
            _variableDictionary.Add(name, variable);
            _masterDictionary.Add(name, variable);
            AddName(name);
        };
        for (const Internal::MarkedVariable& field : type->fields)
            addVariable(field.mark.name,
                        std::make_shared<Internal::FieldCommand>(*type, field, *this));
        for (const Internal::MarkedVariable& property : type->properties)
            addVariable(property.mark.name,
                        std::make_shared<Internal::PropertyCommand>(*type, property, *this));
    }
}

void ConsoleBackend::RegisterCommand(const std::string& name, Owner owner, CommandCallback callback,
                                     const std::string& helpDescription) {
    // A known name gains another callback and keeps its first description; the new one is ignored.
    // The call throws if this owner already has a callback there.
    if (std::shared_ptr<Command>* existing = _masterDictionary.Find(name)) {
        (*existing)->AddCommand(owner, std::move(callback));
        return;
    }
    auto command = std::make_shared<Command>(name, helpDescription, *this);
    command->AddCommand(owner, std::move(callback));
    _commandDictionary.Add(name, command);
    _masterDictionary.Add(name, command);
    AddName(name);
}

void ConsoleBackend::RemoveCommandIfExists(std::string_view name, Owner owner) {
    std::shared_ptr<Command>* command = _commandDictionary.Find(name);
    // The tests run in order: the owner's callback is removed first, and the name goes only when
    // no other owner's callback remains.
    if (!command || !(*command)->RemoveCommand(owner) || !(*command)->empty()) return;
    // The copy is needed because the view may point at the name stored in the entry, which can be
    // destroyed by the removals below.
    const std::string key(name);
    _commandDictionary.Remove(key);
    _masterDictionary.Remove(key);
    _commandsTrie.Remove(key);
}

void ConsoleBackend::ExecuteLine(const std::string& inputLine) {
    const std::vector<std::string> words = CComParameterSplit(inputLine);
    // A line with nothing but blanks is neither echoed nor recorded.
    if (words.empty()) return;
    std::shared_ptr<Command>* found = _masterDictionary.Find(words[0]);
    if (!found) {
        WriteLine("<color=red>Unrecognised command or variable name: " + words[0] + "</color>");
        PushCapped(_commandHistory, inputLine, kMaxCommandHistory);
        return;
    }
    // The entry stays alive while it runs, even if it removes itself.
    const std::shared_ptr<Command> command = *found;
    // The prefix and the line together are passed as the tag, with an empty value, so the closing
    // tag lands after the typed text. Echoing before the run puts the line above the command's own
    // output.
    WriteLine(ConsoleUtility::WrapInColor(_commandPrefix + inputLine, ""));
    try {
        command->Execute(inputLine);
    } catch (...) {
        // A failed line is recorded too, so it can be recalled, but the listeners below are not
        // told of it.
        PushCapped(_commandHistory, inputLine, kMaxCommandHistory);
        throw;
    }
    PushCapped(_commandHistory, inputLine, kMaxCommandHistory);
    const auto listeners = OnExecutedCommand;
    for (const auto& listener : listeners) listener(inputLine, *command);
}

// The line is stored before the listeners run, so they already find it in the output history. They
// are called from a copy, which lets one of them change the list.
void ConsoleBackend::WriteLine(const std::string& line) {
    PushCapped(_outputHistory, line, kMaxOutputLines);
    const auto listeners = OnWriteLine;
    for (const auto& listener : listeners) listener(line);
}

std::vector<std::string> ConsoleBackend::CComParameterSplit(std::string_view line) {
    std::vector<std::string> words;
    for (const std::string& word : SplitKeepingEmpty(line))
        if (!word.empty()) words.push_back(word);
    return words;
}

// Reports the surplus without removing it from the words. The kept count includes the name, and
// callers make sure there are more words than that, or the unsigned subtraction would wrap.
void ConsoleBackend::WarnDropped(const std::vector<std::string>& words, size_t kept) {
    WriteLine(
        fmt::format("Warning: {}additional parameters will be dropped:", words.size() - kept));
    for (size_t i = kept; i < words.size(); ++i) WriteLine("\"" + words[i] + "\"");
}

std::vector<std::string> ConsoleBackend::CVarParameterSplit(std::string_view line) {
    std::vector<std::string> words = CComParameterSplit(line);
    if (words.empty())
        WriteLine(
            "Error: not enough parameters to set or display the value of a console variable.");
    // The name and one value make two words. A lone name passes without a message, so callers
    // still have to check the size.
    if (words.size() > 2) WarnDropped(words, 2);
    return words;
}

// The required count leaves out the name: with 2 required, "move 1" has two words where three are
// needed and reports "Expected 2 found 1". The words are returned even then, so the caller has to
// check their number.
std::vector<std::string> ConsoleBackend::CComParameterSplit(std::string_view line,
                                                            size_t requiredParameters) {
    std::vector<std::string> words = CComParameterSplit(line);
    if (words.size() < requiredParameters + 1)
        WriteLine(fmt::format("Error: not enough parameters for command. Expected {} found {}",
                              requiredParameters, words.empty() ? 0 : words.size() - 1));
    if (words.size() > requiredParameters + 1) WarnDropped(words, requiredParameters + 1);
    return words;
}

void ConsoleBackend::Echo(const std::vector<std::string>& words) {
    std::string text;
    // Starts after the command's name. Empty words bring repeated blanks back: "echo", "a", "" and
    // "b" give "a  b".
    for (size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
    WriteLine(text);
}

// Trailing empty lines are dropped, so "a\nb\n" gives two numbered lines and an empty stack gives
// none. Empty lines in between keep their number.
void ConsoleBackend::DumpCallStack(std::string_view stack) {
    std::vector<std::string> lines(1);
    for (char c : stack) {
        if (c == '\r' || c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i)
        WriteLine(fmt::format("{}{}{}", i + 1, i + 1 < 10 ? "  " : " ", lines[i]));
}

void ConsoleBackend::ListCvars(const std::vector<std::string>&) {
    // The whole list goes out as one string with line breaks inside, so it takes a single place in
    // the output history.
    std::string text;
    for (const auto& [name, command] : _masterDictionary.entries())
        text +=
            name + " - " + ConsoleUtility::WrapInColor(_greyColor, command->description()) + "\n";
    WriteLine("All Commands : ");
    WriteLine(text);
}

void ConsoleBackend::Quit(const std::vector<std::string>&) {
    Platform::RequestQuit();
}

void ConsoleBackend::LogHandler(int level, std::string_view message) {
    // Levels other than warning and error keep this prefix.
    const std::string* prefix = &_logPrefix;
    if (level == int(engine::LogLevel::Warning)) prefix = &_warningPrefix;
    if (level == int(engine::LogLevel::Error)) prefix = &_errorPrefix;
    WriteLine(ConsoleUtility::WrapInColor(*prefix, message));
}

}  // namespace Backend
}  // namespace DeveloperConsole
