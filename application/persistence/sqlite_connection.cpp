/*
 * Wraps the SQLite C interface so that handles are released with their objects and failed calls
 * become SqliteError. A connection prepares statements, which are bound, stepped and read; a
 * transaction sends its BEGIN, COMMIT or ROLLBACK through the connection it refers to, so the
 * connection must outlive it. Connections are opened without SQLite's own mutex, so one connection
 * and its statements must not be used by two threads at once.
 */
#include "sqlite_connection.h"

#include <sqlite3.h>

namespace kavrix {

namespace {

// Another process (the headless scan with --keep) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 5000;

// SQLite keeps only the message of the latest call on a connection, so this must run before any
// other call on it.
[[noreturn]] void fail(sqlite3* db, int code) {
    throw SqliteError(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

void check(sqlite3* db, int code) {
    if (code != SQLITE_OK) fail(db, code);
}

}  // namespace

bool SqliteError::meansDamagedFile() const {
    // Extended codes hold the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = _code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : _db(db) {
    // The length is passed, so the view needs no closing zero. Only the first statement in the
    // text is compiled. On failure SQLite leaves the handle null, so nothing is left to finalize.
    check(_db, sqlite3_prepare_v2(_db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr));
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(_statement); }

SqliteStatement& SqliteStatement::bind(int position, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before the
    // step. A view with a null data pointer binds NULL, not empty text.
    check(_db, sqlite3_bind_text(_statement, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int position, const std::optional<std::string>& text) {
    if (text) return bind(position, std::string_view(*text));
    check(_db, sqlite3_bind_null(_statement, position));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int position, const std::optional<int>& value) {
    if (value) return bind(position, *value);
    check(_db, sqlite3_bind_null(_statement, position));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int position, long long value) {
    check(_db, sqlite3_bind_int64(_statement, position, value));
    return *this;
}

SqliteStatement& SqliteStatement::bind(int position, double value) {
    check(_db, sqlite3_bind_double(_statement, position, value));
    return *this;
}

bool SqliteStatement::step() {
    const int code = sqlite3_step(_statement);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    fail(_db, code);
}

void SqliteStatement::run() {
    while (step()) {
    }
}

void SqliteStatement::reset() {
    // The code returned here only repeats the error of the last step, which step() has already
    // thrown. Resetting alone would keep the old values bound, hence the clearing below.
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

std::string SqliteStatement::text(int column) const {
    // The text is fetched before its length, because this call may convert the value and the byte
    // count must describe the converted form. NULL becomes an empty string.
    const auto* bytes = sqlite3_column_text(_statement, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes),
                               static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                 : std::string();
}

std::optional<std::string> SqliteStatement::optionalText(int column) const {
    // NULL has to be asked for here, since text() would make it look like empty text.
    if (sqlite3_column_type(_statement, column) == SQLITE_NULL) return std::nullopt;
    return text(column);
}

std::optional<int> SqliteStatement::optionalInteger(int column) const {
    if (sqlite3_column_type(_statement, column) == SQLITE_NULL) return std::nullopt;
    return static_cast<int>(integer(column));
}

long long SqliteStatement::integer(int column) const { return sqlite3_column_int64(_statement, column); }

double SqliteStatement::real(int column) const { return sqlite3_column_double(_statement, column); }

SqliteConnection::SqliteConnection(const std::string& path, Mode mode) {
    const int flags = mode == Mode::readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int code = sqlite3_open_v2(path.c_str(), &_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. Its message is copied before
        // the close, and the close is done here because the destructor does not run when a
        // constructor throws.
        const SqliteError error(code, _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
        sqlite3_close(_db);
        throw error;
    }
    // From here on errors carry extended codes, which is why meansDamagedFile() masks them.
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
}

// This variant puts off the real close until statements still open are finalized.
SqliteConnection::~SqliteConnection() { sqlite3_close_v2(_db); }

void SqliteConnection::exec(std::string_view sql) {
    // sqlite3_exec needs a closing zero, which a view does not promise.
    const std::string statement(sql);
    char* message = nullptr;
    const int code = sqlite3_exec(_db, statement.c_str(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errstr(code);
        sqlite3_free(message);
        throw SqliteError(code, text);
    }
}

std::string SqliteConnection::scalar(std::string_view sql) {
    SqliteStatement statement = prepare(sql);
    return statement.step() ? statement.text(0) : std::string();
}

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : _connection(connection) {
    // The write lock is taken at the start, so waiting for another writer happens here and not
    // halfway through the changes.
    _connection.exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    if (!_done) {
        try {
            _connection.exec("ROLLBACK");
        } catch (const SqliteError&) {
            // SQLite already rolled back after the failure that brought us here.
        }
    }
}

void SqliteTransaction::commit() {
    // If this throws, the flag stays false and the destructor rolls back.
    _connection.exec("COMMIT");
    _done = true;
}

}  // namespace kavrix
