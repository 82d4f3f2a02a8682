#pragma once
// The entries that marks register: a marked member function runs as a command, a marked field
// or property is set as a variable, on every live object of the marked class. A line's words
// come from the line with its trailing white space cut and split at every blank, empty words
// kept; word 0 is the name.

#include <string>
#include <vector>

#include "devtools/console_backend.h"
#include "devtools/console_marks.h"

namespace DeveloperConsole::Backend::Internal {

// Calls the function with words 1, 2, ... converted to its parameters.
class AttributeCommand final : public Command {
public:
    AttributeCommand(std::string name, const MarkedType& declaringType, MarkedMethod method,
                     ConsoleBackend& backend);

    void Execute(const std::string& line) override;
    const std::vector<std::string>& parameterTypes() const { return _paramTypes; }

private:
    MarkedMethod _methodInfo;
    std::vector<std::string> _paramTypes;
    const MarkedType& _declaringType;
};

// Writes word 1, converted to the field's type, into the field.
class FieldCommand final : public Command {
public:
    FieldCommand(const MarkedType& declaringType, MarkedVariable field, ConsoleBackend& backend);

    void Execute(const std::string& line) override;
    const std::string& fieldType() const { return _fieldType; }

private:
    MarkedVariable _fieldInfo;
    std::string _fieldType;
    const MarkedType& _declaringType;
};

// Hands word 1, converted to the property's type, to the property's setter.
class PropertyCommand final : public Command {
public:
    PropertyCommand(const MarkedType& declaringType, MarkedVariable property,
                    ConsoleBackend& backend);

    void Execute(const std::string& line) override;
    const std::string& valueType() const { return _type; }

private:
    MarkedVariable _propertyInfo;
    std::string _type;
    const MarkedType& _declaringType;
};

}  // namespace DeveloperConsole::Backend::Internal
