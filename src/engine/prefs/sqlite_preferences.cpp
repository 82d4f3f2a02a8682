#include "engine/prefs/sqlite_preferences.h"

#include <sqlite3.h>

#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/prefs/save_files.h"
#include "engine/prefs/save_lock.h"
#include "engine/prefs/sqlite_connection.h"

namespace engine {

struct SqlitePreferences::Store {
    std::unique_ptr<SaveLock> lock;
    std::filesystem::path file;
    std::unique_ptr<sqlite::Connection> database;
    std::unique_ptr<sqlite::Statement> begin;
    std::unique_ptr<sqlite::Statement> upsert;
    std::unique_ptr<sqlite::Statement> commit;
    std::unique_ptr<sqlite::Statement> rollback;

    // Opens the file with a WAL journal and prepares the statements; a new file gets the table.
    // An existing file is checked first, before anything is written to it: returns what is wrong
    // with it, or empty once connected. A save that can't be written is opened to read only.
    std::string Connect(bool create);
    void Attach(std::unique_ptr<sqlite::Connection> connection, bool create);
    void Disconnect();
    Values Load();
};

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY, value)";
constexpr const char* kUpsert =
    "INSERT INTO preferences(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// Logs one line of what happened at open (once: whoever opened the store does not log it again)
// and adds it to the report.
void Note(std::string& report, const std::string& line, bool warn) {
    Log(warn ? LogLevel::Warning : LogLevel::Info, line);
    if (!report.empty()) report += '\n';
    report += line;
}

// Opens the save to read only. In a folder where SQLite can't make the journal files it reads
// through, a save that was closed cleanly (no -wal file: all of it is in the file) is read as
// unchanging instead.
std::unique_ptr<sqlite::Connection> OpenToRead(const std::filesystem::path& file) {
    try {
        auto connection = std::make_unique<sqlite::Connection>(file, sqlite::Access::ReadOnly);
        connection->Query("PRAGMA schema_version");  // the first read finds the journal files
        return connection;
    } catch (const sqlite::Failure& failure) {
        if ((failure.code() & 0xFF) != SQLITE_READONLY || FileExists(WithSuffix(file, "-wal")))
            throw;
    }
    return std::make_unique<sqlite::Connection>(file, sqlite::Access::Unchanging);
}

}  // namespace

std::string SqlitePreferences::Store::Connect(bool create) {
    // Connections to one file share their journal index in a process, and a read-only one would
    // make the next one read-only too: the old connection goes first.
    Disconnect();
    if (!create) {
        // SQLite would delete the journal files of an empty database on sight, even read-only.
        std::error_code error;
        if (std::filesystem::file_size(file, error) == 0 && !error) return "it is empty";
        // Looked at read-only first: a writing connection would tidy away the journal files of a
        // bad save before it could be set aside.
        std::string problem = SaveProblem(*OpenToRead(file));
        if (!problem.empty()) return problem;
    }
    try {
        Attach(std::make_unique<sqlite::Connection>(
                   file, create ? sqlite::Access::Create : sqlite::Access::ReadWrite),
               create);
    } catch (const sqlite::Failure& failure) {
        // A save that can't be written (a read-only file or folder) can still be played from;
        // commits fail, and try a writing connection again, until it can be written.
        Disconnect();
        if (create || (failure.code() & 0xFF) != SQLITE_READONLY) throw;
        Attach(OpenToRead(file), false);
    }
    return {};
}

void SqlitePreferences::Store::Attach(std::unique_ptr<sqlite::Connection> connection, bool create) {
    database = std::move(connection);
    if (!database->readOnly()) {
        // A new file takes WAL at once; one of ours has it already.
        if (database->Query("PRAGMA journal_mode = WAL") != "wal") {
            throw sqlite::Failure(SQLITE_ERROR, "it won't keep a WAL journal",
                                  fmt::format("{} won't keep a WAL journal", file.string()));
        }
    }
    // With WAL, NORMAL loses at most the last commits on power loss, and never corrupts.
    database->Query("PRAGMA synchronous = NORMAL");
    if (create) database->Query(kCreateTable);
    begin = std::make_unique<sqlite::Statement>(*database, "BEGIN IMMEDIATE");
    upsert = std::make_unique<sqlite::Statement>(*database, kUpsert);
    commit = std::make_unique<sqlite::Statement>(*database, "COMMIT");
    rollback = std::make_unique<sqlite::Statement>(*database, "ROLLBACK");
}

void SqlitePreferences::Store::Disconnect() {
    begin.reset();
    upsert.reset();
    commit.reset();
    rollback.reset();
    database.reset();
}

Preferences::Values SqlitePreferences::Store::Load() {
    Values values;
    sqlite::Statement select(*database, "SELECT key, value FROM preferences");
    while (select.Step()) {
        if (select.isNull(1)) continue;
        if (select.isInteger(1)) {
            values.insert_or_assign(select.text(0), select.integer(1));
        } else {
            values.insert_or_assign(select.text(0), select.text(1));
        }
    }
    return values;
}

namespace {

using Store = SqlitePreferences::Store;

// Opens the save and reads it whole. Returns what is wrong when the file itself is bad; throws
// PreferencesError when it is sound but out of reach (no permission, locked, disk failing).
std::string TryLoad(Store& store, bool existed, Preferences::Values& values) {
    try {
        std::string problem = store.Connect(!existed);
        if (!problem.empty()) return problem;
        values = store.Load();
        return {};
    } catch (const sqlite::Failure& failure) {
        store.Disconnect();
        if (failure.damaged()) return failure.reason();
        throw PreferencesError(failure.what());
    }
}

// Copies the last good backup into place. False when there is none or it is bad too; a bad one is
// set aside as well. A backup that is there but can't be read stops the start: going on afresh
// would overwrite it with an empty one at the next refresh.
bool RestoreBackup(const std::filesystem::path& backup, const std::filesystem::path& file,
                   std::string& report) {
    if (!FileExists(backup)) {
        Note(report, "there is no backup to go back to, so the save starts afresh", true);
        return false;
    }
    std::string problem;
    try {
        sqlite::Connection copy(backup, sqlite::Access::ReadOnly);
        problem = SaveProblem(copy);
        if (problem.empty()) {
            sqlite::Connection restored(file, sqlite::Access::Create);
            sqlite::CopyDatabase(copy, restored);
            Note(report,
                 fmt::format("the backup {} from the last good start is used instead",
                             backup.string()),
                 true);
            return true;
        }
    } catch (const sqlite::Failure& failure) {
        if (!failure.damaged()) {
            throw PreferencesError(fmt::format("could not restore the save: {}", failure.what()));
        }
        problem = failure.reason();
    }
    std::filesystem::path aside = SetAside(backup);
    Note(report,
         fmt::format("the backup {} can't be used either ({}); it was set aside as {}, and the "
                     "save starts afresh",
                     backup.string(), problem, aside.string()),
         true);
    return false;
}

// Copies the open save over the backup, through a temporary file so that a crash midway leaves
// the old backup whole. A failure here only warns: the save itself is fine.
void RefreshBackup(sqlite::Connection& database, const std::filesystem::path& backup,
                   std::string& report) {
    std::filesystem::path temporary = WithSuffix(backup, ".new");
    for (std::string_view suffix : {"", "-journal", "-wal", "-shm"}) {
        RemoveIfThere(WithSuffix(temporary, suffix));
    }
    try {
        {
            sqlite::Connection copy(temporary, sqlite::Access::Create);
            sqlite::CopyDatabase(database, copy);
            // The copy takes the save's WAL mark; a backup is only ever read whole, so it keeps a
            // plain journal and no look at it leaves -wal and -shm files beside it.
            copy.Query("PRAGMA journal_mode = DELETE");
        }
        // A journal left beside the old backup would be replayed into the new one.
        for (std::string_view suffix : {"-wal", "-shm"}) RemoveIfThere(WithSuffix(backup, suffix));
        std::filesystem::rename(temporary, backup);
    } catch (const std::exception& failure) {
        RemoveIfThere(temporary);
        Note(report,
             fmt::format("could not refresh the backup {}: {}", backup.string(), failure.what()),
             true);
    }
}

}  // namespace

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        throw PreferencesError(
            fmt::format("could not make the save folder {}: {}", dir.string(), error.message()));
    }

    std::unique_ptr<SqlitePreferences> preferences(new SqlitePreferences());
    preferences->_store = std::make_unique<Store>();
    Store& store = *preferences->_store;
    store.lock = std::make_unique<SaveLock>(dir / "preferences.lock");
    store.file = dir / "preferences.db";
    std::filesystem::path backup = dir / "preferences.backup.db";
    std::string& report = preferences->_openReport;

    Values values;
    bool existed = FileExists(store.file);
    std::string problem = TryLoad(store, existed, values);
    if (problem.empty()) {
        preferences->_opened = existed ? PreferencesOpened::Loaded : PreferencesOpened::Created;
        Note(report,
             fmt::format("{} the save {}", existed ? "loaded" : "created", store.file.string()),
             false);
    } else {
        std::filesystem::path aside = SetAside(store.file);
        Note(report,
             fmt::format("the save {} can't be used ({}); it was set aside as {}",
                         store.file.string(), problem, aside.string()),
             true);
        bool restored = RestoreBackup(backup, store.file, report);
        preferences->_opened =
            restored ? PreferencesOpened::RestoredFromBackup : PreferencesOpened::StartedAfresh;
        problem = TryLoad(store, restored, values);
        if (!problem.empty()) {
            throw PreferencesError(fmt::format("the save {} is still unusable after recovery: {}",
                                               store.file.string(), problem));
        }
    }
    preferences->stored(std::move(values));
    RefreshBackup(*store.database, backup, report);
    return preferences;
}

SqlitePreferences::~SqlitePreferences() = default;

bool SqlitePreferences::Write(const Values& changes) {
    Store& store = *_store;
    try {
        // A file that was read-only at open may be writable now; only a new connection can tell.
        if (store.database == nullptr || store.database->readOnly()) {
            std::string problem = store.Connect(false);
            if (!problem.empty()) throw sqlite::Failure(SQLITE_CORRUPT, problem, problem);
        }
        if (store.database->readOnly()) {
            throw sqlite::Failure(SQLITE_READONLY, "the save is read-only", "read-only");
        }
        store.begin->Step();
        store.begin->Reset();
        for (const auto& [key, value] : changes) {
            store.upsert->Bind(1, key);
            if (const auto* number = std::get_if<int64_t>(&value)) {
                store.upsert->Bind(2, *number);
            } else {
                store.upsert->Bind(2, std::string_view(std::get<std::string>(value)));
            }
            store.upsert->Step();
            store.upsert->Reset();
        }
        store.commit->Step();
        store.commit->Reset();
        return true;
    } catch (const sqlite::Failure& failure) {
        if (store.database != nullptr && store.database->inTransaction()) {
            try {
                store.rollback->Step();
                store.rollback->Reset();
            } catch (const sqlite::Failure&) {
                // SQLite rolls back on its own when it can't; the changes are still pending here.
            }
        }
        if (store.upsert != nullptr) store.upsert->Reset();
        LogError(
            fmt::format("could not save preferences to {}: {}; the changes are kept and "
                        "saved at the next commit",
                        store.file.string(), failure.reason()));
        return false;
    }
}

}  // namespace engine
