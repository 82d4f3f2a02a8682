/*
 * Damages save files in several ways and checks what the next open makes of them. SaveTwoRuns
 * builds a known state: the backup holds cash 1200 while the newer save holds 5, so the value read
 * afterwards tells which file was used. A damaged file has to be set aside rather than deleted,
 * then the backup takes over, or a fresh save starts if there is no usable backup. A log hook
 * collects the warnings that go with each recovery.
 */
#include <sqlite3.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "engine/prefs/save_folder.h"
#include "engine/prefs/sqlite_preferences.h"

namespace engine {
namespace {

using testing_support::ReadAll;
using testing_support::WriteAll;

class SaveRecoveryTest : public testing_support::SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        ResetLog();
        // Needed because one test calls SetUp again for each kind of damage, and warnings from the
        // previous round would be mistaken for new ones.
        _warnings.clear();
        AddLogHook([this](LogLevel level, std::string_view message) {
            if (level == LogLevel::Warning) _warnings.emplace_back(message);
        });
    }
    void TearDown() override {
        ResetLog();
        SaveFolderTest::TearDown();
    }

    // Two good runs of the game: the second start copies the first one's saves to the backup.
    void SaveTwoRuns() {
        {
            auto preferences = SqlitePreferences::Open(_dir);
            preferences->SetString("gym", "Iron Palace");
            preferences->SetInt("cash", 1200);
            ASSERT_TRUE(preferences->Commit());
        }
        {
            // This open is what refreshes the backup, with cash still at 1200.
            auto preferences = SqlitePreferences::Open(_dir);
            preferences->SetInt("cash", 5);  // after the backup: lost with the damaged save
            ASSERT_TRUE(preferences->Commit());
        }
    }

    // The files in the save folder whose names start with `prefix`.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(_dir)) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry);
        }
        return found;
    }

    std::vector<std::string> _warnings;
};

std::string RandomBytes(size_t count) {
    // The fixed seed gives the same bytes in each run, so a failure can be repeated. A shorter
    // request is a prefix of a longer one.
    std::mt19937 generator(17);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xFF);
    return bytes;
}

void Execute(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // ASSERT leaves only this function, not the test that called it, though the test is still
    // marked as failed.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// One way to spoil a save: the name labels failures in the trace, and apply changes the file in
// place.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path& file)> apply;
};

std::vector<Damage> Damages() {
    using Path = const std::filesystem::path&;
    return {
        {"random bytes", [](Path file) { WriteAll(file, RandomBytes(8192)); }},
        {"truncated",
         [](Path file) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
        {"emptied", [](Path file) { std::filesystem::resize_file(file, 0); }},
        {"wrong schema",
         [](Path file) {
             Execute(file, "DROP TABLE preferences; CREATE TABLE preferences(name, number)");
         }},
        {"page garbled",
         [](Path file) {
             // Overwrite the rows at the end of every page but the first, leaving the
             // header whole: the table no longer agrees with its key index.
             std::string bytes = ReadAll(file);
             // Works on pages of 4096 bytes, where SQLite fills row data from the end backwards.
             // In a file of 12288 bytes it overwrites 7992 to 8191 and 12088 to 12287; a file of a
             // single page would stay as it was.
             for (size_t end = 8192; end <= bytes.size(); end += 4096) {
                 for (size_t i = end - 200; i < end; ++i) bytes[i] = 'Z';
             }
             WriteAll(file, bytes);
         }},
    };
}

TEST_F(SaveRecoveryTest, DamagedSaveIsSetAsideAndTheBackupTakesOver) {
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        // Each kind of damage gets a new folder. The first pass drops the one the framework made,
        // and the framework's own TearDown clears the last.
        TearDown();
        SetUp();
        SaveTwoRuns();
        std::filesystem::path save = file("preferences.db");
        damage.apply(save);
        // Planted beside the save so that recovery has to move the journal too; left in place, it
        // would sit next to the restored database.
        WriteAll(file("preferences.db-wal"), "stale journal");
        // Read before Open, which moves the file away.
        std::string damagedBytes = ReadAll(save);

        auto preferences = SqlitePreferences::Open(_dir);
        EXPECT_EQ(preferences->opened(), PreferencesOpened::RestoredFromBackup);
        EXPECT_EQ(preferences->GetString("gym"), "Iron Palace");
        EXPECT_EQ(preferences->GetInt("cash", 0), 1200);

        // The damaged file and its journal are kept byte for byte, under the reported name.
        // (A -shm file may be there as well: SQLite makes one for any look at a WAL save.)
        auto aside = FilesStartingWith("preferences.db.damaged-");
        ASSERT_GE(aside.size(), 2u);
        // The -wal and -shm names extend the save's own new name, and a string sorts before its
        // extensions, so the smallest entry is the save itself.
        std::filesystem::path asideSave = *std::min_element(aside.begin(), aside.end());
        EXPECT_EQ(ReadAll(asideSave), damagedBytes);
        EXPECT_EQ(ReadAll(asideSave.string() + "-wal"), "stale journal");
        EXPECT_NE(preferences->openReport().find(asideSave.string()), std::string::npos);
        ASSERT_FALSE(_warnings.empty());
        EXPECT_NE(_warnings[0].find(asideSave.string()), std::string::npos);

        // The store goes on as usual.
        preferences->SetInt("cash", 1300);
        EXPECT_TRUE(preferences->Commit());
        preferences.reset();
        EXPECT_EQ(SqlitePreferences::Open(_dir)->GetInt("cash", 0), 1300);
    }
}

TEST_F(SaveRecoveryTest, DamagedBackupIsSetAsideTooAndTheSaveStartsAfresh) {
    SaveTwoRuns();
    WriteAll(file("preferences.db"), RandomBytes(4096));
    WriteAll(file("preferences.backup.db"), RandomBytes(4096));

    auto preferences = SqlitePreferences::Open(_dir);
    EXPECT_EQ(preferences->opened(), PreferencesOpened::StartedAfresh);
    EXPECT_FALSE(preferences->HasKey("gym"));
    // The two prefixes don't overlap, so each count covers one file's copies, and exactly one
    // means that no journal was set aside with it.
    EXPECT_EQ(FilesStartingWith("preferences.db.damaged-").size(), 1u);
    EXPECT_EQ(FilesStartingWith("preferences.backup.db.damaged-").size(), 1u);
    EXPECT_EQ(_warnings.size(), 2u);

    // The fresh start made a sound backup of its own.
    preferences->SetString("gym", "New Leaf");
    ASSERT_TRUE(preferences->Commit());
    preferences.reset();
    SqlitePreferences::Open(_dir).reset();  // refreshes the backup from the saved state
    WriteAll(file("preferences.db"), RandomBytes(4096));
    // The save was just overwritten, so this value can come only from the backup.
    EXPECT_EQ(SqlitePreferences::Open(_dir)->GetString("gym"), "New Leaf");
}

TEST_F(SaveRecoveryTest, DamagedSaveWithoutBackupStartsAfresh) {
    SaveTwoRuns();
    std::filesystem::remove(file("preferences.backup.db"));
    WriteAll(file("preferences.db"),
             "not a database at all, only text, but long enough "
             "to fill a header and more of it, certainly more");

    auto preferences = SqlitePreferences::Open(_dir);
    EXPECT_EQ(preferences->opened(), PreferencesOpened::StartedAfresh);
    EXPECT_NE(preferences->openReport().find("no backup"), std::string::npos);
    EXPECT_EQ(FilesStartingWith("preferences.db.damaged-").size(), 1u);
}

TEST_F(SaveRecoveryTest, DamageTwiceInOneSecondKeepsBothCopies) {
    SaveTwoRuns();
    WriteAll(file("preferences.db"), RandomBytes(4096));
    // Recovers from the first damage and closes, leaving a sound save for the second damage to
    // replace.
    SqlitePreferences::Open(_dir).reset();
    WriteAll(file("preferences.db"), RandomBytes(2048));
    SqlitePreferences::Open(_dir).reset();
    // Had the second copy taken the first one's name, only one file would match.
    EXPECT_EQ(FilesStartingWith("preferences.db.damaged-").size(), 2u);
}

}  // namespace
}  // namespace engine
