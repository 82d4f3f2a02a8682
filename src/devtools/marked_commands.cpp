/*
 * Runs typed lines against marked members. Each Execute splits the line into words, lets the
 * member's bind convert them into one MemberAction, and only then calls that action on every live
 * object, so a word that fails to convert leaves all objects untouched. Fields and properties
 * share SetVariable, while functions count their parameters first.
 */
#include "devtools/marked_commands.h"

#include <utility>

namespace DeveloperConsole::Backend::Internal {

namespace {

// Trailing blanks go first, so "treadmill.belt 2  " is split as "treadmill.belt 2" and its tail
// cannot pass for further arguments.
std::vector<std::string> Words(const std::string& line) {
    const size_t end = line.find_last_not_of(" \t\r\n\v\f");
    return SplitKeepingEmpty(end == std::string::npos ? std::string_view()
                                                      : std::string_view(line).substr(0, end + 1));
}

// Asked anew for each line, so the list holds the objects of that moment; without a scene it is
// empty and the command has no effect.
std::vector<engine::Behaviour*> LiveObjects(const ConsoleBackend& backend, const MarkedType& type) {
    if (!backend.scene()) return {};
    return type.liveObjects(*backend.scene());
}

// Converts word 1 for a field or property and writes it into every live object; a word that
// does not convert is reported and changes nothing.
void SetVariable(ConsoleBackend& backend, const std::string& name, const MarkedVariable& variable,
                 const MarkedType& type, const std::string& line) {
    const std::vector<std::string> words = Words(line);
    // A name typed without a value is ignored without a message.
    if (words.size() < 2) return;
    MemberAction write;
    try {
        write = variable.bind(words[1]);
    } catch (const ConversionError& error) {
        backend.WriteLine("command/variable | " + name + " : " + error.what());
        return;
    }
    for (engine::Behaviour* object : LiveObjects(backend, type)) write(*object);
}

}  // namespace

// The base class reads the description before `method` is moved from. _paramTypes is then copied
// from _methodInfo, which must therefore be declared ahead of it.
AttributeCommand::AttributeCommand(std::string name, const MarkedType& declaringType,
                                   MarkedMethod method, ConsoleBackend& backend)
    : Command(std::move(name), method.mark.description, backend),
      _methodInfo(std::move(method)),
      _paramTypes(_methodInfo.parameterTypes),
      _declaringType(declaringType) {}

void AttributeCommand::Execute(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    // Word 0 is the command's name: a function of two parameters needs three words, as in
    // "treadmill.Boost 3 1.5".
    if (words.size() - 1 < _paramTypes.size()) {
        backend().WriteLine("Wrong parameters count");
        return;
    }
    MemberAction call;
    try {
        call = _methodInfo.bind(words);
    } catch (const ParameterError& error) {
        // The index counts from 0, so a bad second argument is reported as param(1).
        backend().WriteLine("param(" + std::to_string(error.index) + ") -" + error.what());
        return;
    }
    for (engine::Behaviour* object : LiveObjects(backend(), _declaringType)) call(*object);
}

FieldCommand::FieldCommand(const MarkedType& declaringType, MarkedVariable field,
                           ConsoleBackend& backend)
    : Command(field.mark.name, field.mark.description, backend),
      _fieldInfo(std::move(field)),
      _fieldType(_fieldInfo.valueType),
      _declaringType(declaringType) {}

void FieldCommand::Execute(const std::string& line) {
    SetVariable(backend(), name(), _fieldInfo, _declaringType, line);
}

PropertyCommand::PropertyCommand(const MarkedType& declaringType, MarkedVariable property,
                                 ConsoleBackend& backend)
    : Command(property.mark.name, property.mark.description, backend),
      _propertyInfo(std::move(property)),
      _type(_propertyInfo.valueType),
      _declaringType(declaringType) {}

// Same path as a field, but the bound action calls the setter on each object instead of assigning
// the member.
void PropertyCommand::Execute(const std::string& line) {
    SetVariable(backend(), name(), _propertyInfo, _declaringType, line);
}

}  // namespace DeveloperConsole::Backend::Internal
