/*
 * Wraps the SQLite C interface so that errors throw. SqliteDb owns the connection, and
 * SqliteStatement and SqliteTransaction hold references to it, so the SqliteDb must outlive them.
 * Every failure goes through SqliteDb::fail, which reads the connection's latest error message. A
 * statement is prepared once, bound, stepped, and can be reset for another use.
 */
#include "data/sqlite.h"

#include "core/error.h"

namespace kst {

SqliteDb::SqliteDb(const std::filesystem::path& file) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand back a handle even when opening fails; its message is more specific than
        // the bare code's text, and the handle is closed before throwing.
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw Error("Cannot open " + file.string() + ": " + message);
    }
    // The studio process writes the same file; wait for its locks briefly.
    sqlite3_busy_timeout(db_, 2000);
}

SqliteDb::~SqliteDb() {
    sqlite3_close(db_);
}

void SqliteDb::exec(const char* sql) {
    // sqlite3_exec runs each statement in the text in turn, so one call can carry a whole script.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(sql);
}

void SqliteDb::fail(std::string_view what) const {
    throw Error(std::string(what) + ": " + sqlite3_errmsg(db_));
}

SqliteStatement::SqliteStatement(SqliteDb& db, const char* sql) : db_(db) {
    // The length -1 reads the SQL up to its terminating NUL; only the first statement in it is
    // prepared.
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &stmt_, nullptr) != SQLITE_OK) db.fail(sql);
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

SqliteStatement& SqliteStatement::bind(int index, int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) db_.fail("bind");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // An empty view may have no data pointer; it still binds as text, not as NULL.
    const char* data = text.data() ? text.data() : "";
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
    if (sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
        db_.fail("bind");
    }
    return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, std::span<const uint8_t> bytes) {
    // An empty blob still binds as a blob, not as NULL.
    static constexpr uint8_t kNothing = 0;
    const void* data = bytes.empty() ? &kNothing : bytes.data();
    if (sqlite3_bind_blob64(stmt_, index, data, bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK)
        db_.fail("bind");
    return *this;
}

bool SqliteStatement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Any other code throws with the statement's SQL text; fail never returns.
    db_.fail(sqlite3_sql(stmt_));
}

void SqliteStatement::run() {
    while (step()) {
    }
}

void SqliteStatement::reset() {
    sqlite3_reset(stmt_);
    // Clearing the bindings sets every parameter back to NULL, so each use after a reset binds its
    // values again.
    sqlite3_clear_bindings(stmt_);
}

int64_t SqliteStatement::columnInt(int index) const {
    return sqlite3_column_int64(stmt_, index);
}

std::string SqliteStatement::columnText(int index) const {
    const auto* text = sqlite3_column_text(stmt_, index);
    // A NULL column gives an empty string. The length is read after the text, so it counts the
    // bytes of the text form.
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, index)) : "";
}

std::vector<uint8_t> SqliteStatement::columnBlob(int index) const {
    const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, index));
    int size = sqlite3_column_bytes(stmt_, index);
    // A zero-length blob comes back as a null pointer, which gives an empty vector.
    return data ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>{};
}

SqliteTransaction::SqliteTransaction(SqliteDb& db) : db_(db) {
    // IMMEDIATE takes the write lock at the start rather than at the first write.
    db_.exec("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    // Errors are ignored here so that the destructor never throws.
    if (!done_) sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::commit() {
    db_.exec("COMMIT");
    // If COMMIT throws, done_ stays false and the destructor rolls back.
    done_ = true;
}

}  // namespace kst
