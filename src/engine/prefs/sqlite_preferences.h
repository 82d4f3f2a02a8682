// The desktop preferences store: an SQLite database at DIR/preferences.db.
//
// Only one game uses a save at a time: the store holds a lock on DIR/preferences.lock for its
// whole life, and a second Open of the same folder, from any process, is refused.
//
// A save that can't be read is set aside (renamed, never deleted), and the store goes on from the
// copy made at the last good start, DIR/preferences.backup.db, or from nothing. Every good open
// refreshes that copy. What happened is in opened() and openReport(), for the game to show.
//
// A save that can't be written (a read-only file or folder) is still read; each Commit then fails,
// logs why and keeps the changes, until the save can be written again.
//
// Pending changes that were never committed are dropped when the store is destroyed.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/preferences.h"

namespace engine {

enum class PreferencesOpened {
    Loaded,              // the save was there and sound
    Created,             // there was no save yet
    RestoredFromBackup,  // the save was bad, set aside, and the last good copy taken instead
    StartedAfresh,       // the save was bad, set aside, and there was no good copy to take
};

class SqlitePreferences final : public Preferences {
public:
    // Opens or creates the store in `dir`, making the folder when missing. Throws
    // PreferencesError, with one line that says why, when it can't.
    static std::unique_ptr<SqlitePreferences> Open(const std::filesystem::path& dir);
    ~SqlitePreferences() override;

    PreferencesOpened opened() const { return _opened; }
    // One line per thing that happened at open, the first of them saying where the save was.
    const std::string& openReport() const { return _openReport; }

    struct Store;  // the database and its statements, kept out of this header

private:
    SqlitePreferences() = default;
    bool Write(const Values& changes) override;

    std::unique_ptr<Store> _store;
    PreferencesOpened _opened = PreferencesOpened::Loaded;
    std::string _openReport;
};

}  // namespace engine
