/*
 * Wraps SQLite's C interface in a connection and a prepared statement that release their handles
 * when destroyed. A statement is compiled on construction, then bound, stepped and read by column,
 * and reset() readies it for another round. Errors are not thrown: a failed compile or bind is
 * remembered and surfaces when the statement is stepped, so binds can be chained without checking
 * each one.
 */
#include "platform/sqlite.h"

namespace platform {

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql) {
    // Only the first statement in the text is compiled, as no pointer to the rest is asked for.
    if (db && sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &statement_, nullptr) !=
                  SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement& SqliteStatement::bind(int index, int value) {
    // Once one bind has failed, the later ones are skipped and the failure stays until reset().
    // Parameters count from 1.
    bindFailed_ = bindFailed_ || !statement_ || sqlite3_bind_int(statement_, index, value) != SQLITE_OK;
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
    bindFailed_ = bindFailed_ || !statement_ || sqlite3_bind_double(statement_, index, value) != SQLITE_OK;
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary string may be passed.
    bindFailed_ = bindFailed_ || !statement_ ||
                  sqlite3_bind_text(statement_, index, value.c_str(), static_cast<int>(value.size()),
                                    SQLITE_TRANSIENT) != SQLITE_OK;
    return *this;
}

SqliteStatement& SqliteStatement::bindRow(int index, sqlite3_int64 row) {
    bindFailed_ = bindFailed_ || !statement_ || sqlite3_bind_int64(statement_, index, row) != SQLITE_OK;
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    bindFailed_ = bindFailed_ || !statement_ || sqlite3_bind_null(statement_, index) != SQLITE_OK;
    return *this;
}

int SqliteStatement::step() {
    // A parameter that was not bound counts as NULL, so running after a failed bind could store or
    // match the wrong thing.
    if (!statement_ || bindFailed_) {
        return SQLITE_MISUSE;
    }
    return sqlite3_step(statement_);
}

// Steps through and discards any rows; only reaching the end counts as success.
bool SqliteStatement::run() {
    int code = step();
    while (code == SQLITE_ROW) {
        code = step();
    }
    return code == SQLITE_DONE;
}

void SqliteStatement::reset() {
    if (statement_) {
        sqlite3_reset(statement_);
        // sqlite3_reset keeps the old bindings, so without this a parameter left out next time
        // would reuse its last value.
        sqlite3_clear_bindings(statement_);
    }
    bindFailed_ = false;
}

// Columns count from 0, unlike parameters. A NULL also reads as 0; columnIsNull() tells them
// apart.
int SqliteStatement::columnInt(int column) const {
    return statement_ ? sqlite3_column_int(statement_, column) : 0;
}

double SqliteStatement::columnDouble(int column) const {
    return statement_ ? sqlite3_column_double(statement_, column) : 0.0;
}

std::string SqliteStatement::columnText(int column) const {
    const unsigned char* text = statement_ ? sqlite3_column_text(statement_, column) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

bool SqliteStatement::columnIsNull(int column) const {
    return !statement_ || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

SqliteDatabase::~SqliteDatabase() {
    close();
}

bool SqliteDatabase::open(const std::string& path, bool create) {
    close();
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The message lives in the handle, which exists even after most failed opens, so it is
        // copied before close() frees it.
        openError_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
        close();
        return false;
    }
    // A second copy of the game writing at the same moment waits its turn a little.
    sqlite3_busy_timeout(db_, 2000);
    return true;
}

void SqliteDatabase::close() {
    if (db_) {
        // Statements on this connection must be destroyed first, as sqlite3_close refuses while
        // one remains.
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

bool SqliteDatabase::exec(const std::string& sql) {
    return db_ && sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// No value means either no row or a failed statement.
std::optional<int> SqliteDatabase::queryInt(const std::string& sql) {
    SqliteStatement statement(db_, sql);
    if (statement.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return statement.columnInt(0);
}

std::optional<std::string> SqliteDatabase::queryText(const std::string& sql) {
    SqliteStatement statement(db_, sql);
    if (statement.step() != SQLITE_ROW) {
        return std::nullopt;
    }
    return statement.columnText(0);
}

std::string SqliteDatabase::error() const {
    return db_ ? sqlite3_errmsg(db_) : openError_;
}

int SqliteDatabase::errorCode() const {
    return db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
}

}  // namespace platform
