/*
 * Turns failed SQLite calls into Failure exceptions that keep the result code, while handles are
 * closed or finalized by destructors. A Connection opens the database, and a Statement borrows it
 * both to run and to report errors. Statements must therefore go before their connection: SQLite
 * refuses to close a handle that still has some. A run goes from Bind to Step to the column
 * readers, then Reset before the next values are bound.
 */
#include "engine/prefs/sqlite_connection.h"

#include <sqlite3.h>

#include <cctype>

#include <fmt/format.h>

namespace engine::sqlite {

bool Failure::damaged() const {
    // The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xFF gives
    // 11, SQLITE_CORRUPT.
    int primary = _code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

namespace {

// The path as a file URI, every byte that could mean something there escaped.
std::string FileUri(const std::filesystem::path& path, const char* parameters) {
    std::string uri = "file:";
    // Bytes are taken unsigned because isalnum is undefined for negative values. "/a b?" becomes
    // "file:/a%20b%3F", so a question mark in a folder name can't start the parameters.
    for (unsigned char c : path.string()) {
        bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        uri += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    }
    return uri + parameters;
}

}  // namespace

Connection::Connection(const std::filesystem::path& path, Access access) : _path(path) {
    if (access == Access::Unchanging) {
        // The immutable setting is passed as a URI parameter, so this mode alone needs the path
        // escaped.
        std::string uri = FileUri(path, "?mode=ro&immutable=1");
        Open(uri.c_str(), SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        return;
    }
    // Without SQLite's own mutex, two threads must not use one connection at the same time.
    int flags = SQLITE_OPEN_NOMUTEX;
    if (access == Access::ReadOnly) flags |= SQLITE_OPEN_READONLY;
    if (access == Access::ReadWrite) flags |= SQLITE_OPEN_READWRITE;
    if (access == Access::Create) flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    Open(path.c_str(), flags);
}

void Connection::Open(const char* name, int flags) {
    int code = sqlite3_open_v2(name, &_db, flags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message. The text is copied
        // before the close frees it, and the close must happen here because a constructor that
        // throws never reaches its destructor.
        std::string reason = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        sqlite3_close(_db);
        _db = nullptr;
        throw Failure(code, reason, fmt::format("could not open {}: {}", _path.string(), reason));
    }
    // From here on codes carry their detail in the upper bits, so comparing one with a primary
    // code needs the 0xFF mask.
    sqlite3_extended_result_codes(_db, 1);
}

Connection::~Connection() {
    sqlite3_close(_db);
}

void Connection::Fail(int code, std::string_view doing) const {
    // The connection's message belongs to the last call only when it has this code.
    std::string reason =
        (sqlite3_extended_errcode(_db) == code) ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
    throw Failure(code, reason, fmt::format("{} in {}: {}", doing, _path.string(), reason));
}

// Steps once, so later rows are not read. No row, a NULL and an empty text all come back as an
// empty string.
std::string Connection::Query(const char* sql) {
    Statement statement(*this, sql);
    if (!statement.Step()) return {};
    return statement.text(0);
}

bool Connection::readOnly() const {
    return sqlite3_db_readonly(_db, "main") == 1;
}

// SQLite turns autocommit off at BEGIN and on again when the transaction ends, also when an error
// made it roll back by itself.
bool Connection::inTransaction() const {
    return sqlite3_get_autocommit(_db) == 0;
}

Statement::Statement(Connection& connection, const char* sql) : _connection(connection) {
    // Only the first statement in the text is compiled. On failure SQLite leaves the statement
    // null, so throwing from the constructor leaks nothing.
    int code = sqlite3_prepare_v3(connection.handle(), sql, -1, SQLITE_PREPARE_PERSISTENT,
                                  &_statement, nullptr);
    if (code != SQLITE_OK) connection.Fail(code, "could not prepare a statement");
}

Statement::~Statement() {
    sqlite3_finalize(_statement);
}

void Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go right after the
    // call. Parameters count from 1, columns from 0.
    int code = sqlite3_bind_text64(_statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    if (code != SQLITE_OK) _connection.Fail(code, "could not bind a value");
}

void Statement::Bind(int index, int64_t number) {
    int code = sqlite3_bind_int64(_statement, index, number);
    if (code != SQLITE_OK) _connection.Fail(code, "could not bind a value");
}

bool Statement::Step() {
    int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    // The reset ends the failed run, so the statement holds nothing open when the exception
    // leaves.
    sqlite3_reset(_statement);
    _connection.Fail(code, "could not run a statement");
}

void Statement::Reset() {
    sqlite3_reset(_statement);
    // A reset alone keeps the bound values, and they would carry over into the next run.
    sqlite3_clear_bindings(_statement);
}

bool Statement::isNull(int column) const {
    // Ask for the type before reading the value: after text() or integer() has converted a column,
    // its reported type is undefined.
    return sqlite3_column_type(_statement, column) == SQLITE_NULL;
}

bool Statement::isInteger(int column) const {
    return sqlite3_column_type(_statement, column) == SQLITE_INTEGER;
}

int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(_statement, column);
}

std::string Statement::text(int column) const {
    // The text is fetched before its length, since the fetch may convert the value and change the
    // byte count. Using the length keeps any NUL bytes inside the text.
    auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    if (bytes == nullptr) return {};
    return std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(_statement, column)));
}

void CopyDatabase(Connection& from, Connection& to) {
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (backup == nullptr) to.Fail(sqlite3_errcode(to.handle()), "could not start a copy");
    // -1 copies all pages in one step. The finish must follow even a failed step, as it frees the
    // backup.
    int step = sqlite3_backup_step(backup, -1);
    int finish = sqlite3_backup_finish(backup);
    // The finish reports OK after a step that was merely busy or locked, so the step's own code is
    // used then.
    if (step != SQLITE_DONE)
        to.Fail(finish != SQLITE_OK ? finish : step, "could not copy the database");
}

}  // namespace engine::sqlite
