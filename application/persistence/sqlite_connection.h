#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kavrix {

// A failed SQLite call, with SQLite's own code (SQLITE_CORRUPT, SQLITE_NOTADB, ...) and message.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), _code(code) {}
    int code() const { return _code; }
    // The file is damaged or is no database at all.
    bool meansDamagedFile() const;

private:
    int _code;
};

// One prepared statement; values are bound by 1-based position, columns read by 0-based index.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int position, std::string_view text);
    SqliteStatement& bind(int position, const std::string& text) { return bind(position, std::string_view(text)); }
    SqliteStatement& bind(int position, const std::optional<std::string>& text);
    SqliteStatement& bind(int position, long long value);
    SqliteStatement& bind(int position, int value) { return bind(position, static_cast<long long>(value)); }
    SqliteStatement& bind(int position, double value);
    SqliteStatement& bind(int position, const std::optional<int>& value);

    // True while a row is there to read.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    std::string text(int column) const;
    std::optional<std::string> optionalText(int column) const;
    long long integer(int column) const;
    std::optional<int> optionalInteger(int column) const;
    double real(int column) const;

private:
    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};

// An open SQLite database file.
class SqliteConnection {
public:
    enum class Mode { readWrite, readOnly };

    SqliteConnection(const std::string& path, Mode mode);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    void exec(std::string_view sql);
    // The first column of the first row of a query, as text.
    std::string scalar(std::string_view sql);
    SqliteStatement prepare(std::string_view sql) { return SqliteStatement(_db, sql); }

private:
    sqlite3* _db = nullptr;
};

// BEGIN IMMEDIATE on construction; commit() makes it last, otherwise it is rolled back.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void commit();

private:
    SqliteConnection& _connection;
    bool _done = false;
};

}  // namespace kavrix
