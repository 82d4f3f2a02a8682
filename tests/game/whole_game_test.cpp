// The real programs, tried as a new player would: start, menu, game, saves and bad input.

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_folder.h"
#include "engine/prefs/sqlite_preferences.h"

namespace {

// Runs the built programs as child processes and judges them from outside. A test writes a script
// of commands, RunProgram feeds it to the program through the shell, and what comes back lands
// here: exit status, JSON answers, raw output and log. Answers keep the order of the script, so
// tests pick them by index. Save folders outlive a run, which lets a test prepare a store before
// the program starts or read it after it has ended; the two must not hold the store at once.
struct Result {
    int status = -1;
    std::vector<nlohmann::json> answers;  // the lines of JSON on standard output
    std::string output;
    std::string errors;
};

// The shell has no escape inside single quotes, so a quote in the text closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a program with a script on its standard input; collects its answers and its log.
Result RunProgram(const std::string& command, const std::string& script) {
    // The script and the log get a folder of their own, so they never show up in the save or asset
    // folder a test looks into.
    engine::testing::AssetFolder scratch;
    const auto input = scratch.root() / "script";
    const auto log = scratch.root() / "log";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program starts reading it.
    std::ofstream(input) << script;
    Result result;
    // popen carries standard output alone, so the log goes to a file and is read afterwards. The
    // redirections are appended to the command, which therefore has to be a single shell command.
    FILE* pipe = popen(
        (command + " < " + Quoted(input.string()) + " 2> " + Quoted(log.string())).c_str(), "r");
    std::string line;
    // c is an int so that EOF stays distinct from every byte value. A null pipe skips the loop and
    // leaves the result without answers.
    for (int c; pipe && (c = fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        // Lines that don't begin with a brace, such as the version text, are kept in output alone.
        // A line that does but isn't valid JSON makes parse throw, which fails the test.
        if (!line.empty() && line[0] == '{') result.answers.push_back(nlohmann::json::parse(line));
        result.output += line + "\n";
        line.clear();
    }
    // pclose waits for the program to end, so the log is complete when it is read below. If popen
    // failed the status is -1, which matches neither the 0 nor the 1 that tests expect.
    result.status = pipe ? WEXITSTATUS(pclose(pipe)) : -1;
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    result.errors = text.str();
    return result;
}

// The options are pasted in as shell text, so a caller quotes its own paths, as SaveOption does.
std::string Drive(const std::string& options = "") {
    return std::string(SPOTTER_DRIVE) + " --assets " + Quoted(SPOTTER_ASSETS_DIR) + " " + options;
}

// Call this after the program has ended: a store that is still open elsewhere is refused to a
// second opener.
std::string SavedRecord(const std::filesystem::path& save) {
    auto store = engine::SqlitePreferences::Open(save);
    return store->GetString("playerData");
}

class WholeGameTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees another's save.
    engine::testing::AssetFolder save;
    std::string SaveOption() const { return "--save " + Quoted(save.root().string()); }
};

TEST_F(WholeGameTest, FreshStartLoadsThenShowsTheTitleThenPlaysWithTheStartingMoney) {
    const Result run =
        RunProgram(Drive(SaveOption()), "frames 1\nframes 30\nframes 30\ntap Start\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.answers.size(), 4u);
    // The frames add up to 1, 31 and 61: loading still shows after 31 and the menu is there by 61,
    // which is why other scripts open with 61 frames or more before tapping Start.
    EXPECT_EQ(run.answers[0]["screen"], "loading");
    EXPECT_EQ(run.answers[1]["screen"], "loading");
    EXPECT_EQ(run.answers[2]["screen"], "menu");
    const auto& texts = run.answers[2]["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Start"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Drag anywhere to walk"), texts.end());
    EXPECT_EQ(run.answers[3]["screen"], "game");
    EXPECT_EQ(run.answers[3]["money"], 100);
    EXPECT_NE(std::find(run.answers[3]["texts"].begin(), run.answers[3]["texts"].end(), "100"),
              run.answers[3]["texts"].end());
    EXPECT_EQ(run.answers[3]["errors"], 0);
    // Where one stands to take items: room 0 hands out towels.
    bool towels = false;
    for (const auto& box : run.answers[3]["boxes"])
        towels = towels || (box["room"] == 0 && box["item"] == "TowelRoll" && box.contains("x"));
    EXPECT_TRUE(towels) << run.answers[3]["boxes"];
    // The whole text is compared, so key order, spacing and the set of fields are all part of the
    // check; a new field in the record needs a change here.
    EXPECT_EQ(SavedRecord(save.root()),
              "{\"Core.PlayerData.PlayerCurrentGameLevelComponent\":0,"
              "\"Core.PlayerData.PlayerGameLevelCountComponent\":0,"
              "\"Core.PlayerData.PlayerGameRoomComponent\":0,"
              "\"Core.PlayerData.PlayerMoneyComponent\":100,"
              "\"Core.PlayerData.PlayerTotalScoreComponent\":0}");
}

// The inner block closes the store before the program starts; left open, it would make the program
// refuse the save.
TEST_F(WholeGameTest, ASecondStartShowsTheSavedMoney) {
    {
        auto store = engine::SqlitePreferences::Open(save.root());
        store->SetString("playerData",
                         "{\"Core.PlayerData.PlayerMoneyComponent\":250,"
                         "\"Core.PlayerData.PlayerGameRoomComponent\":1}");
        ASSERT_TRUE(store->Commit());
    }
    const Result run = RunProgram(Drive(SaveOption()), "frames 61\ntap Start\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.answers.back()["money"], 250);
    EXPECT_NE(SavedRecord(save.root()).find("PlayerMoneyComponent\":250"), std::string::npos);
}

TEST_F(WholeGameTest, CheatKeysChangeTheMoneyButNotWhileTheConsoleIsOpen) {
    const Result run = RunProgram(Drive(SaveOption()),
                                  "key 2\nframes 61\ntap Start\nkey 2\nkey backquote\nframes 30\n"
                                  "type console.fontSize 20\nkey 0\nkey backquote\nframes 30\n"
                                  "key 1\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.answers[0]["money"], 100);  // no record yet when the key went down
    // Key 2 adds 500: 100 + 500 = 600. Had the press before loading counted too, this would be
    // 1100.
    EXPECT_EQ(run.answers[3]["money"], 600);
    EXPECT_EQ(run.answers[7]["money"], 600);
    // Key 1 adds 100 to the 600, so neither key 0 nor the digits typed into the open console left
    // a change behind.
    EXPECT_EQ(run.answers.back()["money"], 700);
}

TEST_F(WholeGameTest, TheOpenConsoleShowsItsLinesAmongTheTexts) {
    const Result run = RunProgram(Drive(SaveOption()),
                                  "frames 61\nkey backquote\nframes 30\n"
                                  "type console.size 2\nkey return\nkey backquote\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    auto shows = [](const nlohmann::json& answer, const std::string& text) {
        // Compares whole texts, not parts of them, so a longer line that merely contains the
        // command doesn't count.
        return std::find(answer["texts"].begin(), answer["texts"].end(), text) !=
               answer["texts"].end();
    };
    // Counted from the end because typing gives an answer per character: the last answer is for
    // backquote, the one before for return, the third from the end for the final character.
    const size_t typed = run.answers.size() - 3;  // the answer to the last character typed
    EXPECT_TRUE(shows(run.answers[typed], "console.size 2")) << run.answers[typed]["texts"];
    const nlohmann::json& entered = run.answers[run.answers.size() - 2];
    EXPECT_TRUE(shows(entered, "console.size has been set to 2")) << entered["texts"];
    EXPECT_FALSE(shows(entered, "console.size 2")) << "the input is emptied";
    EXPECT_FALSE(shows(run.answers.back(), "console.size has been set to 2"))
        << "a closed console shows nothing";
}

TEST_F(WholeGameTest, ASecondGameOnTheSameSaveIsRefused) {
    // Looks unused, but must stay alive until the program has ended: holding the store open is
    // what gets the second game refused.
    auto holder = engine::SqlitePreferences::Open(save.root());
    const Result run = RunProgram(Drive(SaveOption()), "frames 1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("another game"), std::string::npos) << run.errors;
}

TEST_F(WholeGameTest, AnUnreadableStoreIsSetAsideAndTheGameGoesOn) {
    std::ofstream(save.root() / "preferences.db") << "this is not a database at all";
    const Result run = RunProgram(Drive(SaveOption()), "frames 2\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // The starting money shows that the game went on with a fresh record.
    EXPECT_EQ(run.answers.back()["money"], 100);
    bool setAside = false;
    for (const auto& file : std::filesystem::directory_iterator(save.root()))
        setAside = setAside || file.path().filename().string().find("damaged") != std::string::npos;
    EXPECT_TRUE(setAside);
}

TEST_F(WholeGameTest, CommandsThatFailSayWhyAndSetTheStatus) {
    const Result run = RunProgram(Drive(), "frames 61\ntap Nothing\nwobble\nframes 1\n");
    EXPECT_EQ(run.status, 1);
    // A failed command still takes its place among the answers and doesn't end the script: the
    // fourth command runs normally, while the exit status remembers the failures.
    ASSERT_EQ(run.answers.size(), 4u);
    EXPECT_TRUE(run.answers[1].contains("error"));
    EXPECT_TRUE(run.answers[2].contains("error"));
    EXPECT_FALSE(run.answers[3].contains("error"));
}

TEST_F(WholeGameTest, DraggingWalksThePlayerWhichTurnsWithTheStickAndStopsWhenLifted) {
    const std::string start = "frames 70\ntap Start\nframes 2\n";
    // A first run only finds out where the player starts. The second repeats the same opening
    // lines, so its player starts from that place and the distances below can be measured from it.
    const Result placed = RunProgram(Drive(), start);
    ASSERT_EQ(placed.status, 0) << placed.errors;
    const double x0 = placed.answers.back()["player"]["x"];
    const double z0 = placed.answers.back()["player"]["z"];

    // A finger lands low in the middle and pulls to the right: stick right walks +X.
    const Result run =
        RunProgram(Drive(), start + "down 270 336\nmove 420 336\nframes 30\nup\nframes 30\nwalk " +
                                std::to_string(x0) + " " + std::to_string(z0) + "\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.answers.size(), 9u);
    // Answers 0 to 2 belong to the opening lines, 3 and 4 to down and move, 5 to the 30 frames of
    // walking, 6 to up, 7 to the frames after it and 8 to the walk back.
    const auto& walked = run.answers[5]["player"];
    EXPECT_GT(double(walked["x"]) - x0, 1.0);
    EXPECT_LT(std::abs(double(walked["z"]) - z0), 0.6);
    // An exact comparison: not even a small drift is allowed in the 30 frames after the lift.
    EXPECT_EQ(run.answers[7]["player"], run.answers[6]["player"])
        << "the player went on after the finger lifted";
    const auto& back = run.answers[8]["player"];
    EXPECT_LT(std::hypot(double(back["x"]) - x0, double(back["z"]) - z0), 0.3);
    EXPECT_EQ(run.answers[8]["errors"], 0);
}

// A copy of the game's assets with one file changed.
class BadAssetTest : public ::testing::Test {
protected:
    BadAssetTest() {
        // Tests change and delete files, so they work on a copy. Without overwrite_existing, a
        // file already in the folder would make the copy throw.
        std::filesystem::copy(SPOTTER_ASSETS_DIR, assets.root(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    // Starts with one file changed, and puts the file back afterwards.
    Result Start(const std::string& path, const std::string& text) {
        // The original has to be read before Write replaces it. Putting it back matters because
        // one test starts the program many times on this copy; a leftover bad file would make the
        // next case fail for the wrong reason.
        std::stringstream original;
        original << std::ifstream(assets.root() / path).rdbuf();
        assets.Write(path, text);
        Result result =
            RunProgram(std::string(SPOTTER_DRIVE) + " --assets " + Quoted(assets.root().string()),
                       "frames 1\n");
        assets.Write(path, original.str());
        return result;
    }
    engine::testing::AssetFolder assets;
};

TEST_F(BadAssetTest, StartUpStopsWithOneLineNamingFileAndField) {
    // A broken field is expected by its name, with its view in front where the fault lies in a
    // behaviour. Text that can't be parsed has no field to name, so there the file name is
    // expected twice.
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    } cases[] = {
        {"configs/game_config.json", R"({"type": "GameConfig", "playerSpeed": 5})", "playerSpeed"},
        {"configs/game_config.json",
         R"({"type": "GameConfig", "clientsAmountToSpawnVipClients": 0})",
         "clientsAmountToSpawnVipClients"},
        {"configs/game_config.json", R"({"type": "GameConfig", "playerSaveDataDelay": "soon"})",
         "playerSaveDataDelay"},
        {"configs/game_config.json", "{ not json", "game_config.json"},
        {"templates/player/player.json", R"({"type": "Template", "object": {"name": "Player",
            "behaviours": [{"type": "PlayerView", "personalUI": null}]}})",
         "PlayerView.personalUI"},
        {"scenes/main.json", R"({"type": "Scene", "objects": [{"name": "Core",
            "behaviours": [{"type": "GameCore"}, {"type": "UILoadingScreen"}]}]})",
         "uiProgressBarView"},
    };
    for (const Case& c : cases) {
        const Result run = Start(c.file, c.text);
        EXPECT_EQ(run.status, 1) << c.text;
        EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(c.file), std::string::npos) << run.errors;
        // One newline means one line of log: nothing else may be reported beside the fault itself.
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

TEST_F(BadAssetTest, AMissingConfigFileStopsStartUp) {
    // Nothing puts the file back, since the copy belongs to this test alone.
    std::filesystem::remove(assets.root() / "configs" / "game_config.json");
    const Result run = RunProgram(
        std::string(SPOTTER_DRIVE) + " --assets " + Quoted(assets.root().string()), "frames 1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("game_config.json"), std::string::npos) << run.errors;
}

TEST(GameProgramTest, AnswersHelpAndVersionAndRefusesToRunWithoutADisplay) {
    const Result version = RunProgram(std::string(SPOTTER_GAME) + " --version", "");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.output.find("spotter "), std::string::npos);
    const Result help = RunProgram(std::string(SPOTTER_GAME) + " --help", "");
    EXPECT_EQ(help.status, 0);
    engine::testing::AssetFolder save;
    // Both variables are removed for this one process, so the refusal is also seen when the tests
    // run on a desktop, under X11 or Wayland.
    const Result headless =
        RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(SPOTTER_GAME) + " --save " +
                       Quoted(save.root().string()),
                   "");
    EXPECT_EQ(headless.status, 1);
    EXPECT_NE(headless.errors.find("no display"), std::string::npos) << headless.errors;
}

}  // namespace
