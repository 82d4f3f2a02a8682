// The console's containers and backend: prefix order, nearest names, typed lines, variables,
// removal and the captured log.

#include "devtools/console_backend.h"

#include <cctype>

#include <gtest/gtest.h>

#include "devtools/console_utility.h"
#include "engine/log/log.h"

namespace {

using DeveloperConsole::ConsoleColors;
using DeveloperConsole::Backend::ConsoleBackend;
using DeveloperConsole::Backend::Trie;

// Tests the console from its containers upward: the trie that finds names by prefix, the
// dictionary that finds the nearest name, the backend that runs typed lines, and the text helpers.
// Small helpers build a trie and reduce entry lists to their keys, so order can be compared as
// plain vectors. Backend tests note the length of the output history, execute a line and compare
// what was written after that point. The log is shared, so the backend fixture resets it on both
// sides of each test.
std::vector<std::string> Keys(const std::vector<DeveloperConsole::Backend::TrieEntry<int>>& list) {
    std::vector<std::string> keys;
    for (const auto& entry : list) keys.push_back(entry.Key);
    return keys;
}

// Each name is stored with its position in the list, so quit holds 1. Later tests depend on these
// numbers and on the order of insertion, which decides the order of child nodes.
Trie<int> ConsoleNames() {
    Trie<int> trie;
    int i = 0;
    for (const char* name : {"console.list", "quit", "console.fontSize", "console.btnScale",
                             "console.size", "console.clr"})
        trie.Add(name, i++);
    return trie;
}

// The search goes depth first through children in the order they were created. quit was added
// second but is listed last, because the console names hang below the c branch, which was made
// first.
TEST(ConsoleTrie, PrefixSearchKeepsCreationOrderAndInnerKeysComeFirst) {
    Trie<int> trie = ConsoleNames();
    using Names = std::vector<std::string>;
    EXPECT_EQ(Keys(trie.GetByPrefix("")),
              (Names{"console.list", "console.fontSize", "console.btnScale", "console.size",
                     "console.clr", "quit"}));
    EXPECT_EQ(Keys(trie.GetByPrefix("console.s")), Names{"console.size"});
    EXPECT_TRUE(trie.GetByPrefix("x").empty());
    // The nodes for c, o and n exist already, so this only turns an inner node into a key. It
    // raises the count from 6 to 7 and is listed before the keys below it.
    trie.Add("con", 9);
    EXPECT_EQ(trie.Count(), 7u);
    EXPECT_EQ(Keys(trie.GetByPrefix("con")).front(), "con");
    // Add refuses a stored key instead of overwriting it, and reading an absent key throws instead
    // of creating it.
    EXPECT_THROW(trie.Add("quit", 1), std::invalid_argument);
    EXPECT_THROW(trie["nothing"], std::out_of_range);

    // The result tells whether the key was there, so removing it again is harmless and returns
    // false.
    EXPECT_TRUE(trie.Remove("console.list"));
    EXPECT_FALSE(trie.Remove("console.list"));
    EXPECT_EQ(Keys(trie.GetByPrefix("console.")).front(), "console.fontSize");
    trie.Add("console.list", 1);  // a removed name comes back
    EXPECT_TRUE(trie.ContainsKey("console.list"));
}

TEST(ConsoleTrie, NodesKeepTheirPathAndRemovalDetachesOnlyWhatLedToTheKey) {
    Trie<int> trie = ConsoleNames();
    const Trie<int>::TrieNode& root = trie.root();
    // Six names share two first letters, so the root has two children. ASSERT guards the indexing
    // below.
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(root.children[0]->keyChar, 'c');
    EXPECT_EQ(root.children[1]->keyChar, 'q');
    EXPECT_EQ(root.Key(), "");
    EXPECT_EQ(root.Parent, nullptr);
    const Trie<int>::TrieNode* dot = &root;
    for (char c : std::string("console.")) dot = dot->Child(c);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->Key(), "console.");
    EXPECT_EQ(dot->Parent->Key(), "console");
    // The path to the dot only leads to longer names and was not added as a key itself.
    EXPECT_FALSE(dot->IsTerminal);
    auto firstLetters = [](const Trie<int>::TrieNode& node) {
        std::string letters;
        for (const auto& child : node.children) letters += child->keyChar;
        return letters;
    };
    EXPECT_EQ(firstLetters(*dot), "lfbsc");  // in the order the names came

    // Nothing else passes through l after the dot, so that branch goes as a whole. The dot node
    // stays for its other children, whose order is unchanged.
    trie.Remove("console.list");
    EXPECT_EQ(firstLetters(*dot), "fbsc");
    EXPECT_EQ(dot->Child('s')->Key(), "console.s");
}

// Set accepts what Add refuses: it can fill an inner node, overwrite a value or build a new path.
// Overwriting leaves the count at 7.
TEST(ConsoleTrie, WritingByKeyStoresOnAnInnerNodeAndPairsMatchTheirValue) {
    Trie<int> trie = ConsoleNames();
    trie.Set("console", 7);  // the path exists: its node now holds a key
    EXPECT_EQ(trie.Count(), 7u);
    EXPECT_EQ(trie["console"], 7);
    trie.Set("console", 8);
    EXPECT_EQ(trie.Count(), 7u);
    EXPECT_EQ(trie["console"], 8);
    trie.Set("zap", 3);
    EXPECT_EQ(trie["zap"], 3);

    using Entry = DeveloperConsole::Backend::TrieEntry<int>;
    // A pair matches only when key and value both do. quit holds 1, so the pair with 2 is neither
    // found nor removed. con with 0 is refused because that node holds no key, although 0 is also
    // the default of an int.
    EXPECT_TRUE(trie.Contains(Entry{"quit", 1}));
    EXPECT_FALSE(trie.Contains(Entry{"quit", 2}));
    EXPECT_FALSE(trie.Contains(Entry{"con", 0}));
    EXPECT_FALSE(trie.Remove(Entry{"quit", 2}));
    EXPECT_TRUE(trie.ContainsKey("quit"));
    EXPECT_TRUE(trie.Remove(Entry{"quit", 1}));
    EXPECT_FALSE(trie.ContainsKey("quit"));
    trie.Add(Entry{"quit", 4});
    EXPECT_EQ(trie["quit"], 4);
    // Entries go in one at a time and are not rolled back: a is stored, quit throws and keeps its
    // 4, and b is not reached.
    EXPECT_THROW(trie.AddRange(std::vector<Entry>{{"a", 1}, {"quit", 5}, {"b", 2}}),
                 std::invalid_argument);
    EXPECT_TRUE(trie.ContainsKey("a"));
    EXPECT_EQ(trie["quit"], 4);
    EXPECT_FALSE(trie.ContainsKey("b"));
    EXPECT_EQ(Entry({"quit", 4}).ToString(), "[quit, 4]");
    int value = 9;
    // A miss resets the output argument to its default, so the earlier 9 does not survive.
    EXPECT_FALSE(trie.TryGetValue("nothing", value));
    EXPECT_EQ(value, 0);
}

// The comparer is used wherever a character picks a child, so Quit, QUIT and quit follow one path
// and count as the same key.
TEST(ConsoleTrie, ACharacterComparerDecidesWhichChildACharacterLeadsTo) {
    Trie<std::string> trie([](char a, char b) { return std::tolower(a) == std::tolower(b); });
    trie.Add("Quit", "Quit");
    trie.Add("console.list", "console.list");
    EXPECT_TRUE(trie.ContainsKey("QUIT"));
    EXPECT_THROW(trie.Add("quit", "quit"), std::invalid_argument);
    const auto found = trie.GetByPrefix("qu");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Key, "Quit");  // the stored characters, not the typed ones
    EXPECT_EQ(trie.Values(), (std::vector<std::string>{"Quit", "console.list"}));
    // The copy has to take the comparer along with the nodes, or the upper-case lookup below would
    // fail.
    const Trie<std::string> copy = trie;
    EXPECT_TRUE(copy.ContainsKey("CONSOLE.LIST"));
}

// The empty key needs no characters, so it sits on the root itself. Count and the prefix search
// include it, while Keys and Values leave it out.
TEST(ConsoleTrie, TheEmptyKeyIsCountedCopiedAndClearedButNotListed) {
    Trie<int> trie;
    trie.Add("", 5);
    trie.Add("a", 1);
    // A deep copy: clearing it and giving it a new value further down leaves the original at 5.
    Trie<int> copy = trie;
    EXPECT_EQ(copy.Count(), 2u);
    EXPECT_EQ(copy.Keys(), std::vector<std::string>{"a"});
    EXPECT_EQ(copy.Values(), std::vector<int>{1});
    EXPECT_EQ(Keys(copy.GetByPrefix("")), (std::vector<std::string>{"", "a"}));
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
    // The first name that does not sort before the text wins, so con gives console.btnScale. zzz
    // sorts after the last name and falls back to it.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"con", "console.btnScale"}, {"console.l", "console.list"}, {"q", "quit"}, {"zzz", "quit"},
        {"a", "console.btnScale"},   {"console.clr", "console.clr"}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(names.AutoCompleteLookup(text), expected);
}

// The lower bound is the largest key not after the text, the upper bound the smallest key not
// before it. ka lies between j and l, and a stored key is both of its own bounds.
TEST(ConsoleDictionary, BoundsAreTheNearestKeysOnEitherSideOrTheKeyItself) {
    DeveloperConsole::Backend::Internal::AutoCompleteDictionary<std::string> names;
    for (const char* name : {"b", "d", "f", "h", "j", "l", "n"}) names.Add(name, name);
    struct Case {
        const char* text;
        const char* lower;
        const char* upper;
    };
    for (const Case& one : std::vector<Case>{{"b", "b", "b"},
                                             {"c", "b", "d"},
                                             {"g", "f", "h"},
                                             {"h", "h", "h"},
                                             {"ka", "j", "l"},
                                             {"n", "n", "n"}}) {
        SCOPED_TRACE(one.text);
        EXPECT_EQ(names.LowerBound(one.text), one.lower);
        EXPECT_EQ(names.UpperBound(one.text), one.upper);
    }
    // a comes before the first key and o after the last, so there is no key on the side asked for.
    // Unlike AutoCompleteLookup, the bounds throw here instead of falling back.
    EXPECT_THROW(names.LowerBound("a"), std::out_of_range);
    EXPECT_THROW(names.UpperBound("o"), std::out_of_range);

    // The comparer keeps state between calls: when the first text sorts before the second, the
    // second is remembered as the upper bound. Reset has to clear it, or a later search would
    // start with the bound of an earlier one.
    DeveloperConsole::Backend::Internal::AutoCompleteComparer comparer;
    EXPECT_LT(comparer.Compare("a", "b"), 0);
    EXPECT_EQ(comparer.upperBound(), "b");
    EXPECT_FALSE(comparer.lowerBound());
    comparer.Reset();
    EXPECT_FALSE(comparer.upperBound());
}

// The entry that collides ends the range: a is stored with 1, b keeps its 0 instead of taking 2,
// and c is not reached.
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
        // The fixture passes itself as the owner. The same pointer is needed later to unregister
        // the variable.
        backend->RegisterVariable<int>([this](int value) { size = value; }, this, "console.size",
                                       "Only 1,2,3");
        backend->RegisterVariable<bool>([this](bool value) { flag = value; }, this, "flag", "");
        backend->RegisterVariable<float>([this](float value) { scale = value; }, this, "scale", "");
    }
    // The setters registered above write to size, flag and scale, which are declared after backend
    // and so would be destroyed before it. Resetting it here ends the backend while they still
    // exist.
    ~ConsoleBackendTest() override {
        backend.reset();
        engine::ResetLog();
    }
    // The starting index holds only while no old lines are dropped, since dropping them from the
    // front shifts the rest.
    std::vector<std::string> Written(size_t from) const {
        const auto& output = backend->outputHistory();
        return std::vector<std::string>(output.begin() + std::ptrdiff_t(from), output.end());
    }

    std::unique_ptr<ConsoleBackend> backend;
    int size = 0;
    bool flag = false;
    float scale = 0.0f;
};

// The first word picks the entry and the next one is its value. The echo is written before the
// entry's own output.
TEST_F(ConsoleBackendTest, LinesRunTheirEntryAndAreEchoedAsTyped) {
    const size_t start = backend->outputHistory().size();
    backend->ExecuteLine("console.size 2");
    EXPECT_EQ(size, 2);
    EXPECT_EQ(Written(start),
              (std::vector<std::string>{"<color=#FFFFFF>[CMD]: console.size 2</color>",
                                        "console.size has been set to 2"}));

    const size_t extra = backend->outputHistory().size();
    // A variable takes one value, so 7 and 9 are listed as surplus while 3 is still set. The
    // closing message differs from the one for a plain assignment, and both wordings are pinned.
    backend->ExecuteLine("console.size 3 7 9");
    EXPECT_EQ(size, 3);
    EXPECT_EQ(Written(extra),
              (std::vector<std::string>{"<color=#FFFFFF>[CMD]: console.size 3 7 9</color>",
                                        "Warning: 2additional parameters will be dropped:", "\"7\"",
                                        "\"9\"", "console.size is set to 3"}));

    const size_t unknown = backend->outputHistory().size();
    // Names are case-sensitive, so this does not reach console.list. An unknown name gets the
    // error without an echo but still enters the command history; a blank line writes nothing.
    backend->ExecuteLine("CONSOLE.LIST");
    backend->ExecuteLine("   ");
    EXPECT_EQ(Written(unknown),
              (std::vector<std::string>{"<color=red>Unrecognised command or variable name: "
                                        "CONSOLE.LIST</color>"}));
    EXPECT_EQ(backend->commandHistory().back(), "CONSOLE.LIST");  // blanks are not recorded

    // A bool accepts 1 as well as the word False.
    backend->ExecuteLine("flag 1");
    EXPECT_TRUE(flag);
    backend->ExecuteLine("flag False");
    EXPECT_FALSE(flag);
    backend->ExecuteLine("scale 1.5");
    EXPECT_FLOAT_EQ(scale, 1.5f);
}

TEST_F(ConsoleBackendTest, ValuesThatWontConvertFailWithoutSettingAndAreRecorded) {
    // The failures are a word for a number, a value beyond a 32-bit int, a fraction for an int, an
    // unknown word for a bool and a decimal comma. The last line has no value to convert.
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
        // The line enters the history whether or not its value converts, so a mistyped one can
        // still be recalled.
        EXPECT_EQ(backend->commandHistory().back(), line);
    }
}

TEST_F(ConsoleBackendTest, ListNamesEveryEntryInNameOrderWithItsDescription) {
    // Registered last and without a description, yet it is listed first, because the list follows
    // name order.
    backend->RegisterCommand("console.clr", this, [](const std::vector<std::string>&) {});
    const size_t start = backend->outputHistory().size();
    // Blanks around the name are ignored when the entry is looked up but kept in the echo.
    backend->ExecuteLine("  console.list  ");
    const std::vector<std::string> written = Written(start);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[0], "<color=#FFFFFF>[CMD]:   console.list  </color>");
    EXPECT_EQ(written[1], "All Commands : ");
    // The whole list is a single write with line breaks inside, which is why three output entries
    // are expected. console.list and quit come from the backend itself.
    EXPECT_EQ(written[2],
              "console.clr - <color=#FFFFFF></color>\n"
              "console.list - <color=#FFFFFF></color>\n"
              "console.size - <color=#FFFFFF>Only 1,2,3</color>\n"
              "flag - <color=#FFFFFF></color>\n"
              "quit - <color=#FFFFFF></color>\n"
              "scale - <color=#FFFFFF></color>\n");
}

// Two owners may register one name. Both callbacks run, in the order of registration, and the
// entry keeps the first description.
TEST_F(ConsoleBackendTest, OwnersShareANameAndARemovedNameCanComeBack) {
    std::vector<std::string> calls;
    int first = 0, second = 0;
    backend->RegisterCommand(
        "hello", &first, [&](const std::vector<std::string>& w) { calls.push_back("1" + w[1]); },
        "first");
    backend->RegisterCommand(
        "hello", &second, [&](const std::vector<std::string>& w) { calls.push_back("2" + w[1]); },
        "second");
    // The two blanks split the line into hello, an empty word and x. So w[1] is empty, and the
    // calls are 1 and 2 rather than 1x and 2x.
    backend->ExecuteLine("hello  x");  // words keep the empty one between the blanks
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ((*backend->masterDictionary().Find("hello"))->description(), "first");

    // Removal goes by name and owner. With both owners gone the name must leave the dictionary and
    // the trie alike, or prefix search would offer a command that cannot run.
    backend->RemoveCommandIfExists("hello", &first);
    backend->RemoveCommandIfExists("hello", &second);
    EXPECT_EQ(backend->masterDictionary().Find("hello"), nullptr);
    EXPECT_FALSE(backend->commandsTrie().ContainsKey("hello"));
    EXPECT_NO_THROW(
        backend->RegisterCommand("hello", &first, [](const std::vector<std::string>&) {}));
    backend->UnregisterVariable<int>("console.size", this);
    EXPECT_NO_THROW(backend->RegisterVariable<int>([](int) {}, this, "console.size", "Only 1,2,3"));
}

// Messages sent to the engine log reach the console by themselves, with the level turned into a
// prefix inside the white tag.
TEST_F(ConsoleBackendTest, LogMessagesArriveWithTheirPrefixAndTheOutputIsBounded) {
    engine::LogWarning("careful");
    engine::LogError("broken");
    engine::LogInfo("Предмет получен");
    const auto& output = backend->outputHistory();
    EXPECT_EQ(output[output.size() - 3], "<color=#FFFFFF>[WNG]: careful</color>");
    EXPECT_EQ(output[output.size() - 2], "<color=#FFFFFF>[ERR]: broken</color>");
    EXPECT_EQ(output.back(), "<color=#FFFFFF>[LOG]: Предмет получен</color>");

    // Writes ten lines more than the limit, so the oldest are dropped. Counting from zero, the
    // last line is the limit plus 9.
    for (size_t i = 0; i < ConsoleBackend::kMaxOutputLines + 10; ++i)
        backend->WriteLine(std::to_string(i));
    EXPECT_EQ(output.size(), ConsoleBackend::kMaxOutputLines);
    EXPECT_EQ(output.back(), std::to_string(ConsoleBackend::kMaxOutputLines + 9));
}

TEST(ConsoleUtility, ColourTagsRoundTheChannelsAndIgnoreAlpha) {
    using DeveloperConsole::ConsoleUtility::ToHex;
    EXPECT_EQ(ToHex({1.0f, 1.0f, 1.0f, 0.5f}), "<color=#FFFFFF>");
    // Channels are clamped before conversion: 2 becomes FF and -1 becomes 00. Half is 127.5, which
    // rounds up to 128, or 80 in hexadecimal.
    EXPECT_EQ(ToHex({2.0f, -1.0f, 0.5f, 1.0f}), "<color=#FF0080>");
    EXPECT_EQ(DeveloperConsole::ConsoleUtility::DeNewLine("a\nb"), "a | b");
    std::string wrapped;
    // The opening tag has 11 characters, the word 4 and the closing tag 8. The word takes 8 bytes
    // in UTF-8, so counting bytes would give 27 instead of 23.
    EXPECT_EQ(DeveloperConsole::ConsoleUtility::WrapInColor("<color=red>", "Приз", wrapped),
              11u + 4u + 8u);  // characters, not bytes
    EXPECT_EQ(wrapped, "<color=red>Приз</color>");
}

TEST(ConsoleUtility, TablesCutAndPadEachColumnAndTitlesCentreAboveThem) {
    using DeveloperConsole::ConsoleUtility::TableRow;
    using DeveloperConsole::ConsoleUtility::TableTitles;
    EXPECT_EQ(TableRow({"ab", "c"}, {3, 3}), " | ab  | c   | ");
    // abcdef is cut to its width of 4, and the empty cell is padded to 2 blanks, so the bars stay
    // in line.
    EXPECT_EQ(TableRow({"abcdef", "", "xyz"}, {4, 2, 3}), " | abcd |    | xyz | ");
    // Three blanks stand where a row has its bar, so titles line up with the cells. ab in 4 gets
    // one blank on each side, and c in 5 gets two.
    EXPECT_EQ(TableTitles({"ab", "c"}, {4, 5}), "    ab      c     ");
    // A title longer than its column is cut, and an odd margin loses its half blank.
    EXPECT_EQ(TableTitles({"abcdef", "a"}, {4, 4}), "   abcd    a    ");
    // Nothing is written, and nothing fails, without a console.
    DeveloperConsole::ConsoleUtility::PrintTableRow("a", "b", 2);
}

}  // namespace
