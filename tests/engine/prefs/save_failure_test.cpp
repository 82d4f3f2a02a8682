/*
 * Makes commits fail for real, through file permissions, another connection's lock and a file size
 * limit, then removes the cause and commits again. In each case the failed commit must keep the
 * changes pending, so that the same store can save them later without their being set again. Tests
 * that change permissions or process limits run in a forked child and report through its exit
 * code. Reopening the save at the end shows that the values reached the disk.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/prefs/save_folder.h"
#include "engine/prefs/sqlite_preferences.h"

namespace engine {
namespace {

class SaveFailureTest : public testing_support::SaveFolderTest {
protected:
    // The hook goes in after the reset, which would otherwise drop it. The store is a local, so it
    // closes on return and leaves a save with visits at 1 that a test can open itself.
    void SetUp() override {
        SaveFolderTest::SetUp();
        ResetLog();
        AddLogHook([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Error) _lastError = std::string(message);
        });
        auto preferences = SqlitePreferences::Open(_dir);
        preferences->SetInt("visits", 1);
        ASSERT_TRUE(preferences->Commit());
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to go before the fixture does.
        ResetLog();
        SaveFolderTest::TearDown();
    }

    // Runs `body` in a child that has no power over permissions, as players don't: the save is
    // handed to an unprivileged user first when the tests run as root.
    int RunUnprivileged(const std::function<int()>& body) {
        return testing_support::RunInChild([&] {
            if (geteuid() == 0) {
                constexpr uid_t kNobody = 65534;
                // The iterator visits what is inside _root but not _root itself, hence the
                // separate chown below. Codes 90 and 91 mark a failed setup, apart from the
                // numbers the checks use.
                for (const auto& entry : std::filesystem::recursive_directory_iterator(_root)) {
                    if (chown(entry.path().c_str(), kNobody, kNobody) != 0) return 90;
                }
                if (chown(_root.c_str(), kNobody, kNobody) != 0) return 90;
                // The group goes first: once setuid has given up root, the process may no longer
                // change its group.
                if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return 91;
            }
            return body();
        });
    }

    std::string _lastError;
};

// Checks inside the child return a code from the enclosing lambda, because a gtest failure
// recorded there would be lost with the child. The do-while makes the macro one statement, so it
// fits after an unbraced if.
#define CHILD_CHECK(condition, code)                                      \
    do {                                                                  \
        if (!(condition)) {                                               \
            std::fprintf(stderr, "child check failed: %s\n", #condition); \
            return code;                                                  \
        }                                                                 \
    } while (false)

TEST_F(SaveFailureTest, ReadOnlySaveFileFailsCommitsUntilWritableAgain) {
    int code = RunUnprivileged([&] {
        std::filesystem::path save = file("preferences.db");
        // Done before Open, so the store meets the file already read-only.
        CHILD_CHECK(chmod(save.c_str(), 0444) == 0, 2);
        auto preferences = SqlitePreferences::Open(_dir);
        CHILD_CHECK(preferences->GetInt("visits", 0) == 1, 3);
        preferences->SetInt("visits", 2);
        // Counted relative to this point, so that errors logged earlier don't matter; the failing
        // commit must add exactly one.
        size_t errors = ErrorCount();
        CHILD_CHECK(!preferences->Commit(), 4);
        CHILD_CHECK(ErrorCount() == errors + 1, 5);
        CHILD_CHECK(_lastError.find("could not save preferences to " + save.string()) == 0, 6);
        CHILD_CHECK(preferences->hasPending(), 7);
        CHILD_CHECK(preferences->GetInt("visits", 0) == 2, 8);
        CHILD_CHECK(!preferences->Commit(), 9);  // still read-only: still pending

        // Fixed the way a player would, for the save's journal files too (SQLite makes them with
        // the save's permissions).
        for (const auto& entry : std::filesystem::directory_iterator(_dir)) {
            CHILD_CHECK(chmod(entry.path().c_str(), 0644) == 0, 10);
        }
        CHILD_CHECK(preferences->Commit(), 11);
        CHILD_CHECK(!preferences->hasPending(), 12);
        // The store must be closed first, since a second open of the same folder is refused while
        // this one lives.
        preferences.reset();
        CHILD_CHECK(SqlitePreferences::Open(_dir)->GetInt("visits", 0) == 2, 13);
        return 0;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(SaveFailureTest, ReadOnlySaveFolderFailsCommitsUntilWritableAgain) {
    int code = RunUnprivileged([&] {
        // Without write permission on the folder, files in it can't be created, renamed or
        // removed, though an existing file still follows its own mode.
        CHILD_CHECK(chmod(_dir.c_str(), 0555) == 0, 2);
        auto preferences = SqlitePreferences::Open(_dir);
        CHILD_CHECK(
            preferences->openReport().find("could not refresh the backup") != std::string::npos,
            20);
        CHILD_CHECK(preferences->GetInt("visits", 0) == 1, 3);
        preferences->SetInt("visits", 2);
        CHILD_CHECK(!preferences->Commit(), 4);
        CHILD_CHECK(preferences->hasPending(), 5);

        CHILD_CHECK(chmod(_dir.c_str(), 0755) == 0, 6);
        CHILD_CHECK(preferences->Commit(), 7);
        preferences.reset();
        CHILD_CHECK(SqlitePreferences::Open(_dir)->GetInt("visits", 0) == 2, 8);
        return 0;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(SaveFailureTest, LockedFileFailsCommitsUntilReleased) {
    auto preferences = SqlitePreferences::Open(_dir);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file("preferences.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without any change being made, so the
    // store's commit finds the database locked until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    preferences->SetInt("visits", 2);
    preferences->SetString("last visitor", "Ann");
    EXPECT_FALSE(preferences->Commit());
    EXPECT_NE(_lastError.find("database is locked"), std::string::npos) << _lastError;
    EXPECT_TRUE(preferences->hasPending());

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(preferences->Commit());
    preferences.reset();
    auto reopened = SqlitePreferences::Open(_dir);
    EXPECT_EQ(reopened->GetInt("visits", 0), 2);
    EXPECT_EQ(reopened->GetString("last visitor"), "Ann");
}

TEST_F(SaveFailureTest, FullDiskFailsCommitsUntilThereIsRoom) {
    // A file size limit stands in for a full disk: writes past it fail as they would there.
    int code = testing_support::RunInChild([&] {
        // Going past the limit raises SIGXFSZ, which by default ends the process; ignored, it lets
        // the write return an error instead.
        signal(SIGXFSZ, SIG_IGN);
        auto preferences = SqlitePreferences::Open(_dir);
        rlimit limit{};
        CHILD_CHECK(getrlimit(RLIMIT_FSIZE, &limit) == 0, 2);
        rlimit full = limit;
        // Only the soft limit is lowered, to 65536 bytes, so the child may raise it again later.
        // The photo below is 1048576 bytes, sixteen times as much.
        full.rlim_cur = 64 * 1024;
        CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &full) == 0, 3);

        std::string photo(1 << 20, 'p');
        preferences->SetString("photo", photo);
        preferences->SetInt("visits", 2);
        CHILD_CHECK(!preferences->Commit(), 4);
        CHILD_CHECK(preferences->hasPending(), 5);
        CHILD_CHECK(!preferences->Commit(), 6);

        CHILD_CHECK(setrlimit(RLIMIT_FSIZE, &limit) == 0, 7);
        CHILD_CHECK(preferences->Commit(), 8);
        preferences.reset();
        auto reopened = SqlitePreferences::Open(_dir);
        CHILD_CHECK(reopened->GetString("photo") == photo, 9);
        CHILD_CHECK(reopened->GetInt("visits", 0) == 2, 10);
        return 0;
    });
    EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace engine
