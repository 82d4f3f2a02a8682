#pragma once
// Registration by marks. A behaviour class that carries CONSOLE_PARSE may mark its member
// functions, fields and properties (a getter and a setter of one name) beside their
// declarations; every console built afterwards registers them, and a typed line then reaches
// that member on every live object of the class:
//
//     class Treadmill final : public engine::Behaviour {
//         CONSOLE_PARSE(Treadmill);
//     public:
//         void Boost(int times, float by);
//         CONSOLE_COMMAND(Boost, "treadmill", "Speeds the belt up", true);  // "treadmill.Boost"
//         float belt = 1.0f;
//         CONSOLE_VARIABLE(belt, "treadmill.belt");                   // "no description"
//         int level() const;
//         void level(int value);
//         CONSOLE_VARIABLE(level, "treadmill.level", "Only 1 to 5");
//     };
//
// The marks register while the program starts, before main, into a table that lives for the
// whole run. Values and parameters are ints, floats, bools or strings.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "devtools/console_backend.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"

namespace DeveloperConsole {

// The class's marked members are registered.
struct ConsoleParseAttribute {};

// A member function that runs as a command.
struct ConsoleCommandAttribute {
    std::string name;
    std::string description = "no description";
    // The command is named by the mark's name, a dot and the function's name.
    bool PrefixOnly = false;
};

// A field or property that is set as a variable.
struct ConsoleVariableAttribute {
    std::string name;
    std::string description = "no description";
};

namespace Backend::Internal {

// What a marked member does to one live object of its class.
using MemberAction = std::function<void(engine::Behaviour&)>;

// A parameter of a marked function whose word did not convert.
class ParameterError : public ConversionError {
public:
    ParameterError(size_t parameter, const std::string& message)
        : ConversionError(message), index(parameter) {}
    size_t index;
};

struct MarkedMethod {
    std::string methodName;
    ConsoleCommandAttribute mark;
    std::vector<std::string> parameterTypes;
    // The call with words 1, 2, ... as its arguments; throws ParameterError. Words beyond the
    // parameters are ignored; there must be enough of them.
    std::function<MemberAction(const std::vector<std::string>& words)> bind;
};

struct MarkedVariable {
    std::string memberName;
    ConsoleVariableAttribute mark;
    std::string valueType;
    // The write of the text as the member's type; throws ConversionError.
    std::function<MemberAction(const std::string& text)> bind;
};

struct MarkedType {
    std::type_index type;
    std::string name;
    bool parsed = false;
    // Every live object of the class, in the scene's order.
    std::function<std::vector<engine::Behaviour*>(const engine::Scene&)> liveObjects;
    std::vector<MarkedMethod> methods;
    std::vector<MarkedVariable> fields;
    std::vector<MarkedVariable> properties;
};

// Every class with a mark, in the order of their first marks.
const std::vector<std::unique_ptr<MarkedType>>& MarkedTypes();
// The class's entry, made with the given lister when it has none yet.
MarkedType& MarkedTypeOf(const std::type_info& type,
                         std::function<std::vector<engine::Behaviour*>(const engine::Scene&)> live);

template <class T>
MarkedType& MarkedTypeOf() {
    static_assert(std::is_base_of_v<engine::Behaviour, T>, "marks go on behaviour classes");
    return MarkedTypeOf(typeid(T), [](const engine::Scene& scene) {
        std::vector<engine::Behaviour*> live;
        for (T* object : scene.FindObjectsOfType<T>()) live.push_back(object);
        return live;
    });
}

template <class V>
std::string ValueTypeName() {
    static_assert(std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, bool> ||
                      std::is_same_v<V, std::string>,
                  "console values are ints, floats, bools and strings");
    if constexpr (std::is_same_v<V, int>) return "int";
    if constexpr (std::is_same_v<V, float>) return "float";
    if constexpr (std::is_same_v<V, bool>) return "bool";
    return "string";
}

template <class V>
V Argument(const std::vector<std::string>& words, size_t parameter) {
    try {
        return StringToObject<V>(words.at(parameter + 1));
    } catch (const ConversionError& error) {
        throw ParameterError(parameter, error.what());
    }
}

template <class T, class... Values, class Call, size_t... I>
MemberAction BindArguments(const Call& call, [[maybe_unused]] const std::vector<std::string>& words,
                           std::index_sequence<I...>) {
    // Braces convert the words in order, so the first failure is the one reported.
    const std::tuple<Values...> values{Argument<Values>(words, I)...};
    return [call, values](engine::Behaviour& object) {
        auto arguments = values;  // each object gets the converted values afresh
        std::apply([&](Values&... each) { call(static_cast<T&>(object), each...); }, arguments);
    };
}

template <class T, class... Values, class Call>
bool AddMethod(std::string_view methodName, ConsoleCommandAttribute mark, Call call) {
    MarkedMethod method;
    method.methodName = std::string(methodName);
    method.mark = std::move(mark);
    method.parameterTypes = {ValueTypeName<Values>()...};
    method.bind = [call = std::move(call)](const std::vector<std::string>& words) {
        return BindArguments<T, Values...>(call, words, std::index_sequence_for<Values...>());
    };
    MarkedTypeOf<T>().methods.push_back(std::move(method));
    return true;
}

template <class T>
bool MarkType(std::string_view name, ConsoleParseAttribute) {
    MarkedType& type = MarkedTypeOf<T>();
    type.name = std::string(name);
    type.parsed = true;
    return true;
}

template <class T, class R, class... Args>
bool MarkMethod(R (T::*method)(Args...), std::string_view methodName,
                ConsoleCommandAttribute mark) {
    return AddMethod<T, std::decay_t<Args>...>(
        methodName, std::move(mark),
        [method](T& object, std::decay_t<Args>&... args) { (object.*method)(args...); });
}

template <class T, class R, class... Args>
bool MarkMethod(R (T::*method)(Args...) const, std::string_view methodName,
                ConsoleCommandAttribute mark) {
    return AddMethod<T, std::decay_t<Args>...>(
        methodName, std::move(mark),
        [method](T& object, std::decay_t<Args>&... args) { (object.*method)(args...); });
}

// A static function is called once for each live object, as a member function would be.
template <class T, class R, class... Args>
bool MarkMethod(R (*function)(Args...), std::string_view methodName, ConsoleCommandAttribute mark) {
    return AddMethod<T, std::decay_t<Args>...>(
        methodName, std::move(mark),
        [function](T&, std::decay_t<Args>&... args) { function(args...); });
}

// A field: the member is named twice by CONSOLE_VARIABLE, as it is for a property (whose getter
// and setter, two functions of one name, never match here).
template <class T, class V>
bool MarkVariable(V T::*field, V T::*, std::string_view memberName, ConsoleVariableAttribute mark) {
    MarkedVariable variable;
    variable.memberName = std::string(memberName);
    variable.mark = std::move(mark);
    variable.valueType = ValueTypeName<V>();
    variable.bind = [field](const std::string& text) -> MemberAction {
        const V value = StringToObject<V>(text);
        return
            [field, value](engine::Behaviour& object) { static_cast<T&>(object).*field = value; };
    };
    MarkedTypeOf<T>().fields.push_back(std::move(variable));
    return true;
}

// A property: a getter and a setter of one name.
template <class T, class G, class R, class S>
bool MarkVariable(G (T::*)() const, R (T::*setter)(S), std::string_view memberName,
                  ConsoleVariableAttribute mark) {
    using V = std::decay_t<S>;
    MarkedVariable variable;
    variable.memberName = std::string(memberName);
    variable.mark = std::move(mark);
    variable.valueType = ValueTypeName<V>();
    variable.bind = [setter](const std::string& text) -> MemberAction {
        const V value = StringToObject<V>(text);
        return [setter, value](engine::Behaviour& object) {
            (static_cast<T&>(object).*setter)(value);
        };
    };
    MarkedTypeOf<T>().properties.push_back(std::move(variable));
    return true;
}

}  // namespace Backend::Internal
}  // namespace DeveloperConsole

#define CONSOLE_MARK_JOIN_(a, b) a##b
#define CONSOLE_MARK_JOIN(a, b) CONSOLE_MARK_JOIN_(a, b)

// First in the class's body: the class whose members the marks below it name.
#define CONSOLE_PARSE(Type)                                    \
    using ConsoleMarkedType = Type;                            \
    static inline const bool consoleParseMark_ =               \
        ::DeveloperConsole::Backend::Internal::MarkType<Type>( \
            #Type, ::DeveloperConsole::ConsoleParseAttribute{})

// After a member function: its command's name, then its description and PrefixOnly.
#define CONSOLE_COMMAND(method, ...)                                          \
    static inline const bool CONSOLE_MARK_JOIN(consoleMark_, __LINE__) =      \
        ::DeveloperConsole::Backend::Internal::MarkMethod<ConsoleMarkedType>( \
            &ConsoleMarkedType::method, #method,                              \
            ::DeveloperConsole::ConsoleCommandAttribute{__VA_ARGS__})

// After a field, or after a property's getter and setter: its variable's name, then its
// description.
#define CONSOLE_VARIABLE(member, ...)                                           \
    static inline const bool CONSOLE_MARK_JOIN(consoleMark_, __LINE__) =        \
        ::DeveloperConsole::Backend::Internal::MarkVariable<ConsoleMarkedType>( \
            &ConsoleMarkedType::member, &ConsoleMarkedType::member, #member,    \
            ::DeveloperConsole::ConsoleVariableAttribute{__VA_ARGS__})
