#include "engine/prefs/save_files.h"

#include <ctime>
#include <system_error>

#include <fmt/format.h>

#include "engine/prefs/preferences.h"

namespace engine {
namespace {

std::string UtcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A name that neither the database nor its siblings have yet, should two go bad in one second.
std::filesystem::path FreeName(const std::filesystem::path& file) {
    std::string base = ".damaged-" + UtcTimestamp();
    for (int attempt = 1;; ++attempt) {
        std::string suffix = attempt == 1 ? base : fmt::format("{}-{}", base, attempt);
        std::filesystem::path name = WithSuffix(file, suffix);
        if (!FileExists(name) && !FileExists(WithSuffix(name, "-wal")) &&
            !FileExists(WithSuffix(name, "-shm"))) {
            return name;
        }
    }
}

void Move(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error) {
        throw PreferencesError(fmt::format("{} can't be used and could not be set aside as {}: {}",
                                           from.string(), to.string(), error.message()));
    }
}

// The integrity check's first finding, on one line, without its "*** in database main ***".
std::string FirstFinding(const std::string& report) {
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        if (report.compare(start, 3, "***") != 0) return report.substr(start, end - start);
        start = end + 1;
    }
    return report;
}

}  // namespace

std::string SaveProblem(sqlite::Connection& database) {
    std::string integrity = database.Query("PRAGMA integrity_check");
    if (integrity != "ok") return "it failed the integrity check: " + FirstFinding(integrity);

    bool hasKey = false;
    bool hasValue = false;
    int columns = 0;
    sqlite::Statement table(database,
                            "SELECT name, type, pk FROM pragma_table_info('preferences')");
    while (table.Step()) {
        columns += 1;
        std::string name = table.text(0);
        if (name == "key") hasKey = table.text(1) == "TEXT" && table.integer(2) == 1;
        if (name == "value") hasValue = table.integer(2) == 0;
    }
    if (columns == 0) return "it has no preferences table";
    if (columns != 2 || !hasKey || !hasValue) return "its preferences table has the wrong columns";
    return {};
}

std::filesystem::path SetAside(const std::filesystem::path& file) {
    std::filesystem::path aside = FreeName(file);
    // The journal first: left behind, it would be replayed into the next database here. An empty
    // one holds nothing, and the -shm file is only an index that SQLite rebuilds from the journal
    // (and makes for any look at the save): those two are removed rather than kept beside it.
    std::filesystem::path journal = WithSuffix(file, "-wal");
    std::error_code error;
    if (FileExists(journal) && std::filesystem::file_size(journal, error) == 0 && !error) {
        RemoveIfThere(journal);
    }
    if (FileExists(journal)) Move(journal, WithSuffix(aside, "-wal"));
    RemoveIfThere(WithSuffix(file, "-shm"));
    Move(file, aside);
    return aside;
}

bool FileExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

bool RemoveIfThere(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    return !error;
}

}  // namespace engine
