#pragma once
// A thin hold on SQLite: a database that closes itself, statements whose values
// are always bound (never written into the SQL), and errors as plain words.
#include <sqlite3.h>

#include <optional>
#include <string>

namespace platform {

class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, const std::string& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return statement_ != nullptr; }
    // Binds by position, from 1; returns *this to chain.
    SqliteStatement& bind(int index, int value);
    SqliteStatement& bind(int index, double value);
    SqliteStatement& bind(int index, const std::string& value);
    SqliteStatement& bindNull(int index);
    SqliteStatement& bindRow(int index, sqlite3_int64 row);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Runs it to the end; true when it finished without an error.
    bool run();
    void reset();
    int columnInt(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;
    bool columnIsNull(int column) const;

  private:
    sqlite3_stmt* statement_ = nullptr;
    bool bindFailed_ = false;
};

class SqliteDatabase {
  public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens (and with `create`, creates) the file; false with `error()` set when it cannot.
    bool open(const std::string& path, bool create);
    void close();
    sqlite3* handle() const { return db_; }
    // Runs statements that take no values; false with `error()` set on the first that fails.
    bool exec(const std::string& sql);
    // The first column of the first row of a query that takes no values.
    std::optional<int> queryInt(const std::string& sql);
    std::optional<std::string> queryText(const std::string& sql);
    // The last error, in SQLite's words.
    std::string error() const;
    int errorCode() const;

  private:
    sqlite3* db_ = nullptr;
    std::string openError_;
};

}  // namespace platform
