/*
 * Wraps a SQLite connection, its prepared statements and its transactions in objects that release
 * them when they go out of scope, and turns SQLite's error codes into std::runtime_error.
 * Statements and transactions keep a reference to their Database, so they must be gone before it
 * is.
 */
#include "server/sqlite_db.h"

#include <sqlite3.h>

#include <stdexcept>

namespace server::sqlite {
namespace {

// How long SQLite keeps retrying a locked database before the call fails as busy.
constexpr int kBusyTimeoutMs = 5000;

// The message describes the latest failed call on the connection, so call this before using db
// again.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

Database::Database(const std::filesystem::path& file) {
    // NOMUTEX leaves out SQLite's own locking of the connection: callers must see to it that one
    // thread at a time uses it.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the reason and has to be
        // closed. The text is copied first because closing frees it.
        std::string reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open the database " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    try {
        run("PRAGMA journal_mode = WAL");
        // With WAL, NORMAL loses at most the last transactions on power loss, never the database.
        run("PRAGMA synchronous = NORMAL");
        run("PRAGMA foreign_keys = ON");
        // A log that has been started over is cut back to this size.
        run("PRAGMA journal_size_limit = 67108864");
    } catch (...) {
        sqlite3_close(db_);  // the destructor does not run for a half-made object
        throw;
    }
}

Database::~Database() { sqlite3_close(db_); }

void Database::run(std::string_view sql) {
    Statement statement(*this, sql);
    while (statement.step()) {
    }
}

int Database::changes() const { return sqlite3_changes(db_); }

// If this throws, the destructor does not run, but nothing leaks: SQLite leaves stmt_ null when
// preparing fails.
Statement::Statement(Database& db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db.handle(), sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        fail(db.handle(), "cannot prepare a statement");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_.handle(), "cannot bind a number");
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go away before step.
    if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        fail(db_.handle(), "cannot bind a text");
    return *this;
}

// An INSERT or UPDATE without result rows returns false on success; failure is only ever an
// exception.
bool Statement::step() {
    switch (sqlite3_step(stmt_)) {
        case SQLITE_ROW:
            return true;
        case SQLITE_DONE:
            return false;
        default:
            fail(db_.handle(), "statement failed");
    }
}

std::int64_t Statement::column_int(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::column_text(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    // A NULL column reads as an empty string. The length is asked for after the text, so it counts
    // the UTF-8 bytes.
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt_, column)) : std::string();
}

void Statement::reset() {
    // Repeats the error of a failed step, which step has already thrown, so the result is ignored.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

Transaction::Transaction(Database& db) : db_(db) { db_.run("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    if (!open_) return;
    // An exception leaving a destructor would end the program.
    try {
        db_.run("ROLLBACK");
    } catch (const std::exception&) {
        // The failed statement may already have ended the transaction; nothing is left to undo.
    }
}

void Transaction::commit() {
    db_.run("COMMIT");
    // Reached only when COMMIT succeeded; after a failed one open_ stays true and the destructor
    // rolls back.
    open_ = false;
}

}  // namespace server::sqlite
