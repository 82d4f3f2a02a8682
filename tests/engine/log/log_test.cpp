/*
 * Checks how log messages are coloured, written, passed to hooks and held back when they repeat.
 * The tag functions are tested as plain text in and text out. The other tests share a fixture that
 * resets the process-wide log, gives it a clock the test moves by hand and points it at a file of
 * its own. They then log, read the file or the captured stderr back, and compare whole lines, so
 * the order of messages counts as well as their words.
 */
#include "engine/log/log.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// One message with what both functions make of it: without its tags, and with terminal escapes in
// their place.
struct TagCase {
    const char* message;
    const char* stripped;
    const char* terminal;
};

TEST(ColourTags, WellFormedPairsBecomeColourAndTheRestStaysText) {
    // An opening tag becomes the escape for a 24-bit colour with its hex pairs in decimal: FF8000
    // gives 255;128;0. The closing escape resets the terminal altogether, which is why an outer
    // colour has to be sent again after an inner one ends. A closing tag pairs with the nearest
    // opening one, so with two opened and one closed it is the outer tag that stays as text.
    const TagCase cases[] = {
        {"plain", "plain", "plain"},
        {"", "", ""},
        {"<color=#FF8000>hot</color> day", "hot day", "\x1b[38;2;255;128;0mhot\x1b[0m day"},
        // Nested: closing the inner tag returns to the outer colour.
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>", "abc",
         "\x1b[38;2;255;0;0ma\x1b[38;2;0;255;0mb\x1b[0m\x1b[38;2;255;0;0mc\x1b[0m"},
        // Malformed: lower-case digits, too few digits, no closing bracket.
        {"<color=#ff0000>x</color>", "<color=#ff0000>x</color>", "<color=#ff0000>x</color>"},
        {"<color=#FF00>x</color>", "<color=#FF00>x</color>", "<color=#FF00>x</color>"},
        {"<color=#FF0000", "<color=#FF0000", "<color=#FF0000"},
        {"<color=#FF0000x</color>", "<color=#FF0000x</color>", "<color=#FF0000x</color>"},
        // Unbalanced: an opening tag without a partner, a closing tag too many.
        {"<color=#FF0000>open", "<color=#FF0000>open", "<color=#FF0000>open"},
        {"stray</color>", "stray</color>", "stray</color>"},
        {"<color=#0000FF>a</color></color>", "a</color>", "\x1b[38;2;0;0;255ma\x1b[0m</color>"},
        {"<color=#0000FF><color=#FFFFFF>a</color>", "<color=#0000FF>a",
         "<color=#0000FF>\x1b[38;2;255;255;255ma\x1b[0m"},
        {"<<color=#0000FF>>x</color>", "<>x", "<\x1b[38;2;0;0;255m>x\x1b[0m"},
    };
    for (const TagCase& c : cases) {
        EXPECT_EQ(StripColourTags(c.message), c.stripped) << c.message;
        EXPECT_EQ(ColourTagsToTerminal(c.message), c.terminal) << c.message;
    }
}

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        ResetLog();
        // The log reads the time from _now, so a test passes seconds by adding to it and never has
        // to wait.
        SetLogClock([this] { return _now; });
        // One file per process: the tests run in parallel, each in a process of its own.
        _file = testing::TempDir() + "spotter_log_test_" + std::to_string(getpid()) + ".txt";
        ASSERT_TRUE(SetLogFile(_file));
    }
    void TearDown() override {
        // The reset closes the file, so it comes before the file is removed. It also keeps hooks
        // and counts from reaching another test.
        ResetLog();
        std::remove(_file.c_str());
    }

    // The log mostly still has the file open when this reads it, so each line must have reached
    // the file by the time the logging call returns.
    std::vector<std::string> FileLines() const {
        std::ifstream in(_file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    double _now = 100.0;
    std::string _file;
};

TEST_F(LogTest, FileAndPipeGetLevelPrefixesWithoutTags) {
    // The capture sends stderr to a file, not a terminal, so the tags are expected to be dropped
    // and not turned into escapes.
    testing::internal::CaptureStderr();
    LogInfo("<color=#00FF00>ready</color>");
    LogWarning("slow <color=#FFFF00>frame</color>");
    LogError("missing model");
    std::string printed = testing::internal::GetCapturedStderr();

    EXPECT_EQ(printed, "ready\nwarning: slow frame\nerror: missing model\n");
    EXPECT_EQ(FileLines(),
              (std::vector<std::string>{"ready", "warning: slow frame", "error: missing model"}));
}

TEST_F(LogTest, HooksSeeEveryMessageWithTagsAndCanBeRemoved) {
    std::vector<std::string> seen;
    int id = AddLogHook([&](LogLevel level, std::string_view message) {
        seen.push_back(std::to_string(static_cast<int>(level)) + std::string(message));
    });
    // Ten equal errors are more than the log would print, but the hook gets them all and all are
    // counted.
    for (int i = 0; i < 10; ++i) LogError("<color=#FF0000>boom</color>");
    RemoveLogHook(id);
    LogInfo("after");

    ASSERT_EQ(seen.size(), 10u);
    // The leading 2 is the number of the error level, put there by the hook.
    EXPECT_EQ(seen[9], "2<color=#FF0000>boom</color>");
    EXPECT_EQ(ErrorCount(), 10u);
}

TEST_F(LogTest, HookThatLogsOrRemovesItselfIsSafe) {
    int calls = 0;
    int id = 0;
    // The hook takes id by reference, because its value is known only once AddLogHook has
    // returned.
    id = AddLogHook([&](LogLevel, std::string_view message) {
        calls += 1;
        LogWarning(std::string("echo of ") + std::string(message));  // printed, not hooked again
        RemoveLogHook(id);
    });
    LogInfo("first");
    LogInfo("second");

    // One call shows two things: the echo did not come back into the hook, and the hook was gone
    // by the second message.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FileLines(), (std::vector<std::string>{"first", "warning: echo of first", "second"}));
}

TEST_F(LogTest, RepeatedMessageIsPrintedAFewTimesThenWithACount) {
    // The first 3 errors are printed and 97 are held back. The one after 4.9 seconds is held too;
    // the one at 5 seconds is printed and stands for 97 + 1 + 1 = 99. The last, right after it, is
    // held again.
    for (int i = 0; i < 100; ++i) LogError("no path to the locker room");
    LogWarning("no path to the locker room");  // another level is another message
    _now += 4.9;
    LogError("no path to the locker room");
    _now += 0.1;
    LogError("no path to the locker room");
    LogError("no path to the locker room");

    EXPECT_EQ(FileLines(),
              (std::vector<std::string>{
                  "error: no path to the locker room", "error: no path to the locker room",
                  "error: no path to the locker room", "warning: no path to the locker room",
                  "error: no path to the locker room (repeated 99 times)"}));
    // Errors held back from printing are counted too: 100 + 1 + 1 + 1. The warning is not.
    EXPECT_EQ(ErrorCount(), 103u);
}

TEST_F(LogTest, ManyDistinctMessagesAllPrintAndQuietOnesAreForgotten) {
    testing::internal::CaptureStderr();
    for (int i = 0; i < 1000; ++i) LogInfo("client " + std::to_string(i) + " arrived");
    EXPECT_EQ(FileLines().size(), 1000u);

    // Three is as many as are printed in full, so a fourth "door" now would be held back.
    for (int i = 0; i < 3; ++i) LogInfo("door");
    _now += 60.0;
    for (int i = 0; i < 300; ++i) LogInfo("filler " + std::to_string(i));
    // Forgotten after a quiet minute, so printed in full again the first few times.
    for (int i = 0; i < 3; ++i) LogInfo("door");
    testing::internal::GetCapturedStderr();

    std::vector<std::string> lines = FileLines();
    // 1000 clients, 3 doors, 300 fillers and 3 doors again make 1306: not one line was held back.
    ASSERT_EQ(lines.size(), 1306u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"door", "door", "door"}));
}

TEST_F(LogTest, ResetReturnsToStart) {
    int calls = 0;
    AddLogHook([&](LogLevel, std::string_view) { calls += 1; });
    LogError("once");
    ResetLog();
    LogError("twice");

    // The reset removed the hook, so only the first error reached it. The one error counted below
    // is the second, as the count began again from zero.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ErrorCount(), 1u);
    EXPECT_EQ(FileLines(), (std::vector<std::string>{"error: once"}));  // file closed by reset
}

TEST_F(LogTest, UnopenableFileIsReported) {
    testing::internal::CaptureStderr();
    // The folder does not exist, so opening fails. The failure is returned and also logged as an
    // error, which is the one counted below.
    EXPECT_FALSE(SetLogFile("/nonexistent-folder/log.txt"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("error: could not open the log file"),
              std::string::npos);
    EXPECT_EQ(ErrorCount(), 1u);
}

}  // namespace
}  // namespace engine
