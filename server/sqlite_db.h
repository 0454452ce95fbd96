#pragma once
// A thin layer over SQLite: one connection, prepared statements with bound values and
// transactions. Every statement, the schema included, goes through prepare and bind, so text
// from outside only ever reaches the database as a bound value, never as SQL.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace server::sqlite {

class Database {
public:
    // Opens (creating when missing) the database file in WAL mode with a busy timeout, so the
    // service and the operator command can use it at the same time. Throws std::runtime_error.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one constant statement that takes no values (schema, pragmas).
    void run(std::string_view sql);
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement(Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in the SQL text (?1, ?2 ...).
    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view text);
    // Advances to the next row: true while there is one. Throws on errors.
    bool step();
    std::int64_t column_int(int column) const;
    std::string column_text(int column) const;
    // Clears the bindings and rewinds, ready for the next use.
    void reset();

private:
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Use of a statement prepared once and kept: resets it (bindings too) when the scope ends,
// so it never holds a read open between uses.
class Reuse {
public:
    explicit Reuse(Statement& statement) : statement_(statement) {}
    ~Reuse() { statement_.reset(); }
    Reuse(const Reuse&) = delete;
    Reuse& operator=(const Reuse&) = delete;
    Statement* operator->() const { return &statement_; }
    Statement& operator*() const { return statement_; }

private:
    Statement& statement_;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when left without commit (an exception on the way).
// Immediate, so two writers never both read and then both fail to upgrade their lock.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool open_ = true;
};

}  // namespace server::sqlite
