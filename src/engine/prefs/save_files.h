// Looking after the save's files: checking that one can be used, and setting a bad one aside.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/sqlite_connection.h"

namespace engine {

// Empty when the database is sound and its table is the preferences table; otherwise what is wrong.
// Throws sqlite::Failure when the file can't be read at all.
std::string SaveProblem(sqlite::Connection& database);

// Renames `file` to `file.damaged-<UTC time>`, and a -wal file that holds anything to that name
// plus "-wal", so that the set-aside copy still opens whole. No data is deleted: only an empty -wal
// file and the -shm index go. Returns the new name; throws PreferencesError when the file can't be
// moved.
std::filesystem::path SetAside(const std::filesystem::path& file);

// Whether anything (even a broken link) is there, without throwing.
bool FileExists(const std::filesystem::path& file);

// `file` with `suffix` added to its name: "preferences.db" and "-wal" make "preferences.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix);

// Removes a file if it is there; true when it is gone.
bool RemoveIfThere(const std::filesystem::path& file);

}  // namespace engine
