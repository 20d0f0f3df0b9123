// A thin owner of one SQLite connection and its prepared statements. Every value from
// outside goes in through a bound parameter; SQL text is always a fixed string of ours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, std::string_view bytes);
    // True while there is a row to read; false when done.
    bool Step();
    // Steps to the end, for statements that return no rows.
    void Run();
    std::int64_t Int(int column) const;
    // Text or blob bytes of the column, empty for NULL.
    std::string Bytes(int column) const;
    bool IsNull(int column) const;
    // Ready for new bindings; also ends the read that a half-stepped query holds open.
    void Reset();

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A cached statement, reset when the use ends.
class StatementUse {
public:
    explicit StatementUse(Statement& statement) : statement_(statement) {}
    ~StatementUse() { statement_.Reset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    Statement* operator->() { return &statement_; }

private:
    Statement& statement_;
};

class Database {
public:
    // Opens or creates the file, in WAL mode with foreign keys on.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs fixed SQL text (schema steps, pragmas).
    void Exec(const char* sql);
    // The statement for this SQL text, prepared on first use and kept.
    StatementUse Use(const char* sql);
    std::int64_t LastInsertId() const;

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
};

// BEGIN IMMEDIATE now, ROLLBACK unless Commit was called.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

private:
    Database& db_;
    bool done_ = false;
};
