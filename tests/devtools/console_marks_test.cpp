// Members marked for the console: what registers under which name, and what a typed line does
// to every live object of the marked class.

#include "devtools/console_marks.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "devtools/console_backend.h"
#include "devtools/marked_commands.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"

namespace {

using DeveloperConsole::ConsoleColors;
using DeveloperConsole::Backend::ConsoleBackend;
namespace Internal = DeveloperConsole::Backend::Internal;

// Shows how marks on class members become console entries and how a typed line then reaches the
// objects of a scene. The fixture fills a scene, then builds a backend on it, which registers the
// marked members and logs an error for each name already taken; the log hook must therefore be in
// place first. Each line is then checked by what it wrote and by what it changed on the live
// objects. This vector is global because a static function has no object to record its calls in.
std::vector<std::string> staticCalls;

// Carries one mark of each sort: a member function with parameters, a static function, a public
// field, a getter and setter pair, and a private field.
class Lamp final : public engine::Behaviour {
    CONSOLE_PARSE(Lamp);

public:
    void Flash(int times, float seconds) { calls.push_back(fmt::format("{} {}", times, seconds)); }
    // The final true joins the given text and the function's name into lamp.Flash. Marks without
    // it use their text as the complete name.
    CONSOLE_COMMAND(Flash, "lamp", "Flashes the lamp", true);
    static void Count() { staticCalls.push_back("count"); }
    CONSOLE_COMMAND(Count, "lamp.count");

    float brightness = 1.0f;
    CONSOLE_VARIABLE(brightness, "lamp.brightness");
    bool lit() const { return _lit; }
    void lit(bool on) { _lit = on; }
    // lit names a getter and a setter, so the entry is a property and assigns through the setter
    // instead of writing to _lit.
    CONSOLE_VARIABLE(lit, "lamp.lit", "On or off");

    const std::string& label() const { return _label; }
    std::vector<std::string> calls;

private:
    bool _lit = false;
    std::string _label;
    // The mark stands inside the class, which is what lets the console write to a private field.
    CONSOLE_VARIABLE(_label, "lamp.label");
};

// Its names are taken already, by the lamp or by the console itself.
class Clash final : public engine::Behaviour {
    CONSOLE_PARSE(Clash);

public:
    void Flash() { ++flashes; }
    // The signature differs from the lamp's Flash, but entries are told apart by name alone, so
    // this one is still refused.
    CONSOLE_COMMAND(Flash, "lamp.Flash");
    void List() {}
    CONSOLE_COMMAND(List, "console.list");
    int brightness = 0;
    CONSOLE_VARIABLE(brightness, "lamp.brightness");

    int flashes = 0;
};

// Marked members of a class without the class's own mark register nothing.
class Unparsed final : public engine::Behaviour {
public:
    void Run() {}
};
// Makes the mark by a direct call, run when this variable is initialised before the tests start.
// The bool serves only to trigger that call.
[[maybe_unused]] const bool unparsedMark = Internal::MarkMethod<Unparsed>(
    &Unparsed::Run, "Run", DeveloperConsole::ConsoleCommandAttribute{"unparsed.run"});

class ConsoleMarksTest : public ::testing::Test {
protected:
    ConsoleMarksTest() {
        engine::ResetLog();
        // The hook holds this, so it must be removed before the fixture is gone. It keeps errors
        // only, since name clashes are reported at that level.
        engine::AddLogHook([this](engine::LogLevel level, std::string_view message) {
            if (level == engine::LogLevel::Error) errors.emplace_back(message);
        });
        first = &scene.Create("first").AddBehaviour<Lamp>();
        second = &scene.Create("second").AddBehaviour<Lamp>();
        engine::SceneObject& off = scene.Create("off");
        hidden = &off.AddBehaviour<Lamp>();
        // An object that is switched off does not count as live, so lines must leave the lamp on
        // it untouched.
        off.SetActive(false);
        clash = &scene.Create("clash").AddBehaviour<Clash>();
        backend = std::make_unique<ConsoleBackend>(false, ConsoleColors{}, &scene);
        // The vector outlives the fixture, so calls recorded by an earlier test would otherwise be
        // counted again.
        staticCalls.clear();
    }
    // The backend was given a pointer to the scene, and the log hook points at this fixture. Both
    // are let go while scene and errors still exist.
    ~ConsoleMarksTest() override {
        backend.reset();
        engine::ResetLog();
    }
    // What the line wrote after its echo.
    std::vector<std::string> Run(const std::string& line) {
        // One past the current size skips the echo. This suits known names only: an unknown name
        // has no echo, so its error message would be skipped instead.
        const size_t start = backend->outputHistory().size() + 1;
        backend->ExecuteLine(line);
        const auto& output = backend->outputHistory();
        return std::vector<std::string>(output.begin() + std::ptrdiff_t(start), output.end());
    }
    template <class Kind>
    const Kind* Entry(std::string_view name) {
        // Null means either that the name is absent or that its entry is of another kind, so a
        // non-null result proves both at once.
        const auto* entry = backend->masterDictionary().Find(name);
        return entry ? dynamic_cast<const Kind*>(entry->get()) : nullptr;
    }

    std::vector<std::string> errors;
    engine::Scene scene;
    Lamp* first = nullptr;
    Lamp* second = nullptr;
    Lamp* hidden = nullptr;
    Clash* clash = nullptr;
    std::unique_ptr<ConsoleBackend> backend;
};

TEST_F(ConsoleMarksTest, MarkedMembersRegisterByKindAndTheFirstOfANameStays) {
    const auto* flash = Entry<Internal::AttributeCommand>("lamp.Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->description(), "Flashes the lamp");
    EXPECT_EQ(flash->parameterTypes(), (std::vector<std::string>{"int", "float"}));
    EXPECT_NE(Entry<Internal::AttributeCommand>("lamp.count"), nullptr);
    const auto* brightness = Entry<Internal::FieldCommand>("lamp.brightness");
    ASSERT_NE(brightness, nullptr);
    // A mark without a description gets this text, whereas commands registered directly on the
    // backend keep an empty one.
    EXPECT_EQ(brightness->description(), "no description");
    EXPECT_EQ(brightness->fieldType(), "float");
    const auto* lit = Entry<Internal::PropertyCommand>("lamp.lit");
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->description(), "On or off");
    EXPECT_EQ(lit->valueType(), "bool");
    EXPECT_NE(Entry<Internal::FieldCommand>("lamp.label"), nullptr);
    for (const char* name : {"lamp.Flash", "lamp.count", "lamp.brightness", "lamp.lit"})
        EXPECT_TRUE(backend->commandsTrie().ContainsKey(name)) << name;
    EXPECT_FALSE(backend->masterDictionary().ContainsKey("unparsed.run"));
    // The prefix is part of the name, so the bare function name finds nothing.
    EXPECT_FALSE(backend->masterDictionary().ContainsKey("Flash"));

    // Each of the three marks in Clash fails once. The two commands are reported before the
    // variable, and variables have their own wording.
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "Multiple Attribute ConsoleCommands with the same name: lamp.Flash , this is "
                  "not allowed.",
                  "Multiple Attribute ConsoleCommands with the same name: console.list , this is "
                  "not allowed.",
                  "Multiple Attribute Variables with the same name: lamp.brightness , this is not "
                  "allowed."}));
    // The lamp kept the name, so the line runs on the lamps and leaves flashes at 0.
    Run("lamp.Flash 1 1");
    EXPECT_EQ(clash->flashes, 0);
    EXPECT_EQ(first->calls.size(), 1u);
    EXPECT_EQ(Run("console.list").front(), "All Commands : ");
}

TEST_F(ConsoleMarksTest, AMarkedFunctionRunsOnEveryLiveObjectWhenItsWordsConvert) {
    struct Case {
        const char* line;
        std::vector<std::string> written;
        std::vector<std::string> calls;
    };
    // Surplus words are ignored, but too few are refused. A word that won't convert is reported
    // with its index and text; in the last row the double blank makes parameter 1 an empty word.
    // Failing rows expect no calls on either lamp, so conversion has to finish before the first
    // object is called.
    const std::vector<Case> cases = {
        {"lamp.Flash 2 0.5", {}, {"2 0.5"}},
        {"lamp.Flash 3 1.5 ignored words", {}, {"3 1.5"}},
        {"lamp.Flash 4 2  \t", {}, {"4 2"}},  // trailing white space is cut
        {"lamp.Flash 2", {"Wrong parameters count"}, {}},
        {"lamp.Flash x 0.5", {"param(0) -Input string was not in a correct format: x"}, {}},
        {"lamp.Flash 2 y", {"param(1) -Input string was not in a correct format: y"}, {}},
        {"lamp.Flash 2  0.5", {"param(1) -Input string was not in a correct format: "}, {}},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.line);
        first->calls.clear();
        second->calls.clear();
        EXPECT_EQ(Run(one.line), one.written);
        EXPECT_EQ(first->calls, one.calls);
        EXPECT_EQ(second->calls, one.calls);
        EXPECT_TRUE(hidden->calls.empty());
    }
    // Two lamps are active, so two calls are recorded; the hidden one adds none.
    Run("lamp.count");
    EXPECT_EQ(staticCalls, (std::vector<std::string>{"count", "count"}));  // once an object
}

TEST_F(ConsoleMarksTest, MarkedFieldsAndPropertiesTakeConvertedValuesOnEveryLiveObject) {
    EXPECT_TRUE(Run("lamp.brightness 0.25").empty());
    EXPECT_TRUE(Run("lamp.lit 1").empty());
    // A string variable takes a single word, so there is dropped, and without the warning that
    // directly registered variables write.
    EXPECT_TRUE(Run("lamp.label hello there").empty());
    for (const Lamp* lamp : {first, second}) {
        EXPECT_FLOAT_EQ(lamp->brightness, 0.25f);
        EXPECT_TRUE(lamp->lit());
        EXPECT_EQ(lamp->label(), "hello");
    }
    EXPECT_FLOAT_EQ(hidden->brightness, 1.0f);
    EXPECT_EQ(clash->brightness, 0);

    // The name alone does nothing; a value that won't convert is reported and sets nothing.
    EXPECT_TRUE(Run("lamp.brightness   ").empty());
    // For a marked member a failed conversion is written to the output. A variable registered
    // directly on the backend throws ConversionError to the caller instead.
    EXPECT_EQ(Run("lamp.brightness dim"),
              (std::vector<std::string>{
                  "command/variable | lamp.brightness : Input string was not in a correct "
                  "format: dim"}));
    EXPECT_EQ(Run("lamp.lit maybe"),
              (std::vector<std::string>{"command/variable | lamp.lit : String was not "
                                        "recognized as a valid Boolean: maybe"}));
    EXPECT_FLOAT_EQ(first->brightness, 0.25f);
    EXPECT_TRUE(second->lit());
    // The refused line is still the latest one in the history.
    EXPECT_EQ(backend->commandHistory().back(), "lamp.lit maybe");

    // A console outside any scene reaches no object.
    ConsoleBackend alone(false, ConsoleColors{});
    // This backend was built without a scene pointer. Both lines complete without an exception,
    // brightness keeps the 0.25 set earlier, and no lamp records a call.
    alone.ExecuteLine("lamp.brightness 0.5");
    alone.ExecuteLine("lamp.Flash 1 1");
    EXPECT_FLOAT_EQ(first->brightness, 0.25f);
    EXPECT_TRUE(first->calls.empty());
}

}  // namespace
