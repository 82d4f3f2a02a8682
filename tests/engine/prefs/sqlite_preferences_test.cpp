/*
 * Tests the SQLite store through its files, closing and reopening it to see what lasted. Texts and
 * integers must come back unchanged, including text that looks like SQL, and a direct SQL query
 * confirms the row types. Changes never committed must vanish together. The last test kills a
 * saving child process at varied moments and expects the keys to agree on one frame.
 */
#include "engine/prefs/sqlite_preferences.h"

#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/prefs/save_folder.h"

namespace engine {
namespace {

using SqlitePreferencesTest = testing_support::SaveFolderTest;

// A key with the text stored under it, used once to write and again to compare.
struct Entry {
    std::string key;
    std::string value;
};

// Keys and values that would break a store that pasted them into its SQL.
std::vector<Entry> AwkwardEntries() {
    // Each call builds an equal list, so writing and checking can call it separately. The long
    // value is 1048579 bytes, and its closing "end" would be missing if the text were cut.
    return {
        {"it's", "a \"quoted\" 'value'"},
        {"'; DROP TABLE preferences; --", "x'); DELETE FROM preferences; --"},
        {"key\" OR \"1\"=\"1", "?1 ?2 :name @name $name"},
        {"зал/тренажёр 🏋️", "Привет, мир — 日本語 ✓"},
        {"long", std::string(1 << 20, 'w') + "end"},
        {"empty value", ""},
        {std::string(2000, 'k'), "long key"},
    };
}

TEST_F(SqlitePreferencesTest, RoundTripKeepsTextsAndIntegersExactly) {
    {
        auto preferences = SqlitePreferences::Open(_dir);
        EXPECT_EQ(preferences->opened(), PreferencesOpened::Created);
        for (const Entry& entry : AwkwardEntries()) preferences->SetString(entry.key, entry.value);
        preferences->SetInt("lowest", std::numeric_limits<int>::min());
        preferences->SetInt("highest", std::numeric_limits<int>::max());
        ASSERT_TRUE(preferences->Commit());
    }
    auto preferences = SqlitePreferences::Open(_dir);
    EXPECT_EQ(preferences->opened(), PreferencesOpened::Loaded);
    EXPECT_NE(preferences->openReport().find("loaded the save"), std::string::npos);
    for (const Entry& entry : AwkwardEntries()) {
        EXPECT_EQ(preferences->GetString(entry.key, "missing"), entry.value) << entry.key;
    }
    EXPECT_EQ(preferences->GetInt("lowest", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(preferences->GetInt("highest", 0), std::numeric_limits<int>::max());
    preferences.reset();

    // On disk: one row per key, each with its own SQLite type, and nothing else touched.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file("preferences.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* rows = nullptr;
    // The seven awkward entries are text and the two limits are integers. A statement run from a
    // pasted key or value would change these counts, and the ordering puts integer before text.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT typeof(value), count(*) FROM preferences "
                                 "GROUP BY typeof(value) ORDER BY 1",
                                 -1, &rows, nullptr),
              SQLITE_OK);
    std::vector<std::string> types;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        // Copied into a string at once, because SQLite may free the column's text at the next
        // step.
        types.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) +
                        "=" + std::to_string(sqlite3_column_int(rows, 1)));
    }
    // A connection with an open statement refuses sqlite3_close, so the statement goes first.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    EXPECT_EQ(types, (std::vector<std::string>{"integer=2", "text=7"}));
}

TEST_F(SqlitePreferencesTest, UncommittedChangesAreLostWholeAndCommittedOnesKept) {
    {
        auto preferences = SqlitePreferences::Open(_dir);
        preferences->SetInt("day", 1);
        preferences->SetInt("cash", 100);
        ASSERT_TRUE(preferences->Commit());
        // The next frame's writes, never committed.
        preferences->SetInt("day", 2);
        preferences->SetInt("cash", 40);
        preferences->SetString("new machine", "rower");
    }
    auto preferences = SqlitePreferences::Open(_dir);
    EXPECT_EQ(preferences->GetInt("day", 0), 1);
    EXPECT_EQ(preferences->GetInt("cash", 0), 100);
    // A key first set in the dropped changes must be absent, not left behind without a value.
    EXPECT_FALSE(preferences->HasKey("new machine"));
}

TEST_F(SqlitePreferencesTest, KilledGameKeepsWholeFramesOnly) {
    // A child saves frame after frame, each frame writing the frame number under many keys, and
    // is killed at some moment. Whatever it left must be one whole frame.
    constexpr int kKeys = 200;
    // The rounds share one folder, so each child starts on the previous round's save and counts
    // from frame 1 again. No store is open in the parent when it forks.
    for (int round = 0; round < 6; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        if (child == 0) {
            auto preferences = SqlitePreferences::Open(_dir);
            for (int frame = 1;; ++frame) {
                for (int key = 0; key < kKeys; ++key) {
                    preferences->SetInt("machine " + std::to_string(key), frame);
                }
                preferences->Commit();
                // Sent once, after the third frame's Commit has returned, so the parent can rely
                // on at least frame 3 when it checks below.
                if (frame == 3 && write(ready[1], "r", 1) != 1) _exit(1);
            }
        }
        // Without this, the read below would wait for ever if the child died before writing.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);  // three frames are saved
        close(ready[0]);
        // Waits of 0, 3, 6, 9, 12 and 15 ms let the kill land at different points of a frame.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * round));
        kill(child, SIGKILL);
        // Waits until the child is gone, since its lock on the save would make the open below
        // fail.
        waitpid(child, nullptr, 0);

        auto preferences = SqlitePreferences::Open(_dir);
        int frame = preferences->GetInt("machine 0", -1);
        for (int key = 1; key < kKeys; ++key) {
            // A kill while frame 7 is being saved may leave 6 or 7, but the same number under all
            // 200 keys.
            ASSERT_EQ(preferences->GetInt("machine " + std::to_string(key), -1), frame)
                << "round " << round << ", key " << key;
        }
        EXPECT_GE(frame, 3);
    }
}

}  // namespace
}  // namespace engine
