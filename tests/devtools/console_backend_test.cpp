// The console's containers and backend: prefix order, nearest names, typed lines, variables,
// removal and the captured log.

#include "devtools/console_backend.h"

#include <gtest/gtest.h>

#include "devtools/console_utility.h"
#include "engine/log/log.h"

namespace {

using DeveloperConsole::ConsoleColors;
using DeveloperConsole::Backend::ConsoleBackend;
using DeveloperConsole::Backend::Trie;

std::vector<std::string> Keys(const std::vector<DeveloperConsole::Backend::TrieEntry<int>>& list) {
    std::vector<std::string> keys;
    for (const auto& entry : list) keys.push_back(entry.Key);
    return keys;
}

Trie<int> ConsoleNames() {
    Trie<int> trie;
    int i = 0;
    for (const char* name : {"console.list", "quit", "console.fontSize", "console.btnScale",
                             "console.size", "console.clr"})
        trie.Add(name, i++);
    return trie;
}

TEST(ConsoleTrie, PrefixSearchKeepsCreationOrderAndInnerKeysComeFirst) {
    Trie<int> trie = ConsoleNames();
    using Names = std::vector<std::string>;
    EXPECT_EQ(Keys(trie.GetByPrefix("")),
              (Names{"console.list", "console.fontSize", "console.btnScale", "console.size",
                     "console.clr", "quit"}));
    EXPECT_EQ(Keys(trie.GetByPrefix("console.s")), Names{"console.size"});
    EXPECT_TRUE(trie.GetByPrefix("x").empty());
    trie.Add("con", 9);
    EXPECT_EQ(trie.Count(), 7u);
    EXPECT_EQ(Keys(trie.GetByPrefix("con")).front(), "con");
    EXPECT_THROW(trie.Add("quit", 1), std::invalid_argument);
    EXPECT_THROW(trie["nothing"], std::out_of_range);

    EXPECT_TRUE(trie.Remove("console.list"));
    EXPECT_FALSE(trie.Remove("console.list"));
    EXPECT_EQ(Keys(trie.GetByPrefix("console.")).front(), "console.fontSize");
    trie.Add("console.list", 1);  // a removed name comes back
    EXPECT_TRUE(trie.ContainsKey("console.list"));
}

TEST(ConsoleTrie, TheEmptyKeyIsCountedCopiedAndCleared) {
    Trie<int> trie;
    trie.Add("", 5);
    trie.Add("a", 1);
    Trie<int> copy = trie;
    EXPECT_EQ(copy.Count(), 2u);
    EXPECT_EQ(copy.Entries().size(), copy.Count());
    EXPECT_EQ(copy[""], 5);
    copy.Clear();
    EXPECT_EQ(copy.Count(), 0u);
    EXPECT_FALSE(copy.ContainsKey(""));
    copy.Add("", 6);  // no stale key blocks it
    EXPECT_EQ(trie[""], 5);
}

TEST(ConsoleDictionary, LookupGivesTheNearestNameAtOrAfterTheText) {
    DeveloperConsole::Backend::Internal::AutoCompleteDictionary<std::string> names;
    for (const char* name : {"console.btnScale", "console.clr", "console.fontSize", "console.list",
                             "console.size", "quit"})
        names.Add(name, name);
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"con", "console.btnScale"}, {"console.l", "console.list"}, {"q", "quit"}, {"zzz", "quit"},
        {"a", "console.btnScale"},   {"console.clr", "console.clr"}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(names.AutoCompleteLookup(text), expected);
}

TEST(ConsoleDictionary, ARangeStopsAtAKeyAlreadyStoredAndKeepsWhatCameBefore) {
    DeveloperConsole::Backend::Internal::AutoCompleteDictionary<int> names;
    names.Add("b", 0);
    const std::vector<std::pair<std::string, int>> range = {{"a", 1}, {"b", 2}, {"c", 3}};
    EXPECT_THROW(names.AddRange(range), std::invalid_argument);
    EXPECT_EQ(*names.Find("a"), 1);
    EXPECT_EQ(*names.Find("b"), 0);
    EXPECT_FALSE(names.ContainsKey("c"));
}

class ConsoleBackendTest : public ::testing::Test {
protected:
    ConsoleBackendTest() {
        engine::ResetLog();
        backend = std::make_unique<ConsoleBackend>(true, ConsoleColors{});
        backend->RegisterVariable<int>([this](int value) { size = value; }, this, "console.size",
                                       "Only 1,2,3");
        backend->RegisterVariable<bool>([this](bool value) { flag = value; }, this, "flag", "");
        backend->RegisterVariable<float>([this](float value) { scale = value; }, this, "scale", "");
    }
    ~ConsoleBackendTest() override {
        backend.reset();
        engine::ResetLog();
    }
    std::vector<std::string> Written(size_t from) const {
        const auto& output = backend->outputHistory();
        return std::vector<std::string>(output.begin() + std::ptrdiff_t(from), output.end());
    }

    std::unique_ptr<ConsoleBackend> backend;
    int size = 0;
    bool flag = false;
    float scale = 0.0f;
};

TEST_F(ConsoleBackendTest, LinesRunTheirEntryAndAreEchoedAsTyped) {
    const size_t start = backend->outputHistory().size();
    backend->ExecuteLine("console.size 2");
    EXPECT_EQ(size, 2);
    EXPECT_EQ(Written(start),
              (std::vector<std::string>{"<color=#FFFFFF>[CMD]: console.size 2</color>",
                                        "console.size has been set to 2"}));

    const size_t extra = backend->outputHistory().size();
    backend->ExecuteLine("console.size 3 7 9");
    EXPECT_EQ(size, 3);
    EXPECT_EQ(Written(extra),
              (std::vector<std::string>{"<color=#FFFFFF>[CMD]: console.size 3 7 9</color>",
                                        "Warning: 2additional parameters will be dropped:", "\"7\"",
                                        "\"9\"", "console.size is set to 3"}));

    const size_t unknown = backend->outputHistory().size();
    backend->ExecuteLine("CONSOLE.LIST");
    backend->ExecuteLine("   ");
    EXPECT_EQ(Written(unknown),
              (std::vector<std::string>{"<color=red>Unrecognised command or variable name: "
                                        "CONSOLE.LIST</color>"}));
    EXPECT_EQ(backend->commandHistory().back(), "CONSOLE.LIST");  // blanks are not recorded

    backend->ExecuteLine("flag 1");
    EXPECT_TRUE(flag);
    backend->ExecuteLine("flag False");
    EXPECT_FALSE(flag);
    backend->ExecuteLine("scale 1.5");
    EXPECT_FLOAT_EQ(scale, 1.5f);
}

TEST_F(ConsoleBackendTest, ValuesThatWontConvertFailWithoutSettingAndAreRecorded) {
    for (const char* line : {"console.size x", "console.size 99999999999", "console.size 2.5",
                             "flag yes", "scale 1,5", "scale"}) {
        SCOPED_TRACE(line);
        size = 0;
        const std::string typed = line;
        if (typed == "scale") {
            EXPECT_NO_THROW(backend->ExecuteLine(line));  // the name alone does nothing
        } else {
            EXPECT_THROW(backend->ExecuteLine(line), DeveloperConsole::ConversionError);
        }
        EXPECT_EQ(size, 0);
        EXPECT_EQ(backend->commandHistory().back(), line);
    }
}

TEST_F(ConsoleBackendTest, ListNamesEveryEntryInNameOrderWithItsDescription) {
    backend->RegisterCommand("console.clr", this, [](const std::vector<std::string>&) {});
    const size_t start = backend->outputHistory().size();
    backend->ExecuteLine("  console.list  ");
    const std::vector<std::string> written = Written(start);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0], "<color=#FFFFFF>[CMD]:   console.list  </color>");
    EXPECT_EQ(written[1], "All Commands : ");
    EXPECT_EQ(written[2],
              "console.clr - <color=#FFFFFF></color>\n"
              "console.list - <color=#FFFFFF></color>\n"
              "console.size - <color=#FFFFFF>Only 1,2,3</color>\n"
              "flag - <color=#FFFFFF></color>\n"
              "quit - <color=#FFFFFF></color>\n"
              "scale - <color=#FFFFFF></color>\n");
}

TEST_F(ConsoleBackendTest, OwnersShareANameAndARemovedNameCanComeBack) {
    std::vector<std::string> calls;
    int first = 0, second = 0;
    backend->RegisterCommand(
        "hello", &first, [&](const std::vector<std::string>& w) { calls.push_back("1" + w[1]); },
        "first");
    backend->RegisterCommand(
        "hello", &second, [&](const std::vector<std::string>& w) { calls.push_back("2" + w[1]); },
        "second");
    backend->ExecuteLine("hello  x");  // words keep the empty one between the blanks
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ((*backend->masterDictionary().Find("hello"))->description(), "first");

    backend->RemoveCommandIfExists("hello", &first);
    backend->RemoveCommandIfExists("hello", &second);
    EXPECT_EQ(backend->masterDictionary().Find("hello"), nullptr);
    EXPECT_FALSE(backend->commandsTrie().ContainsKey("hello"));
    EXPECT_NO_THROW(
        backend->RegisterCommand("hello", &first, [](const std::vector<std::string>&) {}));
    backend->UnregisterVariable<int>("console.size", this);
    EXPECT_NO_THROW(backend->RegisterVariable<int>([](int) {}, this, "console.size", "Only 1,2,3"));
}

TEST_F(ConsoleBackendTest, LogMessagesArriveWithTheirPrefixAndTheOutputIsBounded) {
    engine::LogWarning("careful");
    engine::LogError("broken");
    engine::LogInfo("Предмет получен");
    const auto& output = backend->outputHistory();
    EXPECT_EQ(output[output.size() - 3], "<color=#FFFFFF>[WNG]: careful</color>");
    EXPECT_EQ(output[output.size() - 2], "<color=#FFFFFF>[ERR]: broken</color>");
    EXPECT_EQ(output.back(), "<color=#FFFFFF>[LOG]: Предмет получен</color>");

    for (size_t i = 0; i < ConsoleBackend::kMaxOutputLines + 10; ++i)
        backend->WriteLine(std::to_string(i));
    EXPECT_EQ(output.size(), ConsoleBackend::kMaxOutputLines);
    EXPECT_EQ(output.back(), std::to_string(ConsoleBackend::kMaxOutputLines + 9));
}

TEST(ConsoleUtility, ColourTagsRoundTheChannelsAndIgnoreAlpha) {
    using DeveloperConsole::ConsoleUtility::ToHex;
    EXPECT_EQ(ToHex({1.0f, 1.0f, 1.0f, 0.5f}), "<color=#FFFFFF>");
    EXPECT_EQ(ToHex({2.0f, -1.0f, 0.5f, 1.0f}), "<color=#FF0080>");
    EXPECT_EQ(DeveloperConsole::ConsoleUtility::DeNewLine("a\nb"), "a | b");
}

TEST(ConsoleUtility, TablesCutAndPadEachColumnAndTitlesCentreAboveThem) {
    using DeveloperConsole::ConsoleUtility::TableRow;
    using DeveloperConsole::ConsoleUtility::TableTitles;
    EXPECT_EQ(TableRow({"ab", "c"}, {3, 3}), " | ab  | c   | ");
    EXPECT_EQ(TableRow({"abcdef", "", "xyz"}, {4, 2, 3}), " | abcd |    | xyz | ");
    EXPECT_EQ(TableTitles({"ab", "c"}, {4, 5}), "    ab      c     ");
    // A title longer than its column is cut, and an odd margin loses its half blank.
    EXPECT_EQ(TableTitles({"abcdef", "a"}, {4, 4}), "   abcd    a    ");
    // Nothing is written, and nothing fails, without a console.
    DeveloperConsole::ConsoleUtility::PrintTableRow("a", "b", 2);
}

}  // namespace
