// A thin hold on an SQLite database for the preferences store: a connection, its statements, and
// failures as exceptions that keep SQLite's result code. Used only inside src/engine/prefs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

class Failure : public std::runtime_error {
public:
    // `reason` is SQLite's own words ("database is locked"); the message adds what and where.
    Failure(int code, std::string reason, const std::string& message)
        : std::runtime_error(message), _code(code), _reason(std::move(reason)) {}
    int code() const { return _code; }
    const std::string& reason() const { return _reason; }
    // The file itself is bad (not a database, or corrupt), as opposed to out of reach.
    bool damaged() const;

private:
    int _code;
    std::string _reason;
};

enum class Access {
    ReadOnly,    // looks only: leaves the file and its journal files exactly as they are
    Unchanging,  // reads the file alone, ignoring journal files and locks; for read-only folders
    ReadWrite,   // the file must be there
    Create,      // makes a new, empty file when there is none
};

class Connection {
public:
    // Opens the database at `path`. Throws Failure.
    Connection(const std::filesystem::path& path, Access access);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs fixed SQL (never built from data) and returns the first column of the first row.
    std::string Query(const char* sql);
    bool readOnly() const;
    bool inTransaction() const;
    const std::filesystem::path& path() const { return _path; }
    sqlite3* handle() const { return _db; }

    [[noreturn]] void Fail(int code, std::string_view doing) const;

private:
    void Open(const char* name, int flags);

    sqlite3* _db = nullptr;
    std::filesystem::path _path;
};

// A statement prepared once; values go in only through bound parameters.
class Statement {
public:
    Statement(Connection& connection, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, std::string_view text);
    void Bind(int index, int64_t number);
    // True while there is a row to read; false once done. Throws Failure, reset for the next use.
    bool Step();
    // Ready to run again, with no values bound.
    void Reset();

    bool isNull(int column) const;
    bool isInteger(int column) const;
    int64_t integer(int column) const;
    std::string text(int column) const;

private:
    Connection& _connection;
    sqlite3_stmt* _statement = nullptr;
};

// Copies every page of `from` into `to`, replacing what `to` held.
void CopyDatabase(Connection& from, Connection& to);

}  // namespace engine::sqlite
