/*
 * Checks that a save folder has one user at a time, within a process and between processes, and
 * that the claim ends when its store closes or its process is killed.
 */
#include <signal.h>

#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/save_folder.h"
#include "engine/prefs/sqlite_preferences.h"

namespace engine {
namespace {

using SaveLockTest = testing_support::SaveFolderTest;

// True only for the exact in-use message: another preferences error gives false, and so does a
// successful open, whose store closes at once.
bool RefusedAsInUse(const std::filesystem::path& dir) {
    try {
        SqlitePreferences::Open(dir);
    } catch (const PreferencesError& error) {
        return std::string(error.what()) ==
               "another game is already using the save in " + dir.string();
    }
    return false;
}

TEST_F(SaveLockTest, SecondOpenInThisProcessIsRefusedUntilTheFirstCloses) {
    auto first = SqlitePreferences::Open(_dir);
    EXPECT_TRUE(RefusedAsInUse(_dir));
    first.reset();
    EXPECT_NO_THROW(SqlitePreferences::Open(_dir));
}

TEST_F(SaveLockTest, OpenFromAnotherProcessIsRefused) {
    auto held = SqlitePreferences::Open(_dir);
    EXPECT_EQ(testing_support::RunInChild([&] { return RefusedAsInUse(_dir) ? 0 : 1; }), 0);
}

TEST_F(SaveLockTest, LockDiesWithTheProcessThatHeldIt) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        auto held = SqlitePreferences::Open(_dir);
        if (write(ready[1], "r", 1) != 1) _exit(1);
        pause();  // until killed, never closing the store
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 instead
    // of blocking. The byte proves that the lock is held before the check.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    EXPECT_TRUE(RefusedAsInUse(_dir));

    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_NO_THROW(SqlitePreferences::Open(_dir));
}

}  // namespace
}  // namespace engine
