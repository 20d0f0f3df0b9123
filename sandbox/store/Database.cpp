/*
 * Wraps one SQLite connection. Database opens it and caches one prepared Statement per SQL text.
 * Use hands that statement out as a StatementUse that resets it when the use ends, and Transaction
 * brackets writes between BEGIN IMMEDIATE and COMMIT or ROLLBACK. Every SQLite failure becomes a
 * StoreError carrying SQLite's message.
 */
#include "Database.h"

#include <sqlite3.h>

namespace {

// A null handle means SQLite could not allocate the connection, so there is no message to read.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreError(what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // The persistent flag tells SQLite the statement is long-lived, matching the cache.
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt_, nullptr) != SQLITE_OK) {
        Fail(db, "prepare");
    }
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) {
        Fail(db_, "bind");
    }
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view may end right after binding.
    if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK) {
        Fail(db_, "bind");
    }
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    if (sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT) !=
        SQLITE_OK) {
        Fail(db_, "bind");
    }
    return *this;
}

// Any result other than a row or done, such as busy after the timeout, throws.
bool Statement::Step() {
    const int result = sqlite3_step(stmt_);
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    Fail(db_, "step");
}

void Statement::Run() {
    while (Step()) {
    }
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::Bytes(int column) const {
    // The blob pointer is fetched before the size, as SQLite requires. A NULL column gives a null
    // pointer and so an empty string.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return data != nullptr ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    // Clearing bindings makes any parameter left unbound on the next use NULL.
    sqlite3_clear_bindings(stmt_);
}

Database::Database(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::string message = "open " + file.string();
        try {
            // sqlite3_open_v2 may return a handle even on failure, so it is closed before the
            // error is rethrown.
            Fail(db_, message);
        } catch (...) {
            sqlite3_close(db_);
            throw;
        }
    }
    // Another process (add-developer) may write while the server runs.
    sqlite3_busy_timeout(db_, 5000);
    // WAL lets readers go on while another connection writes. Foreign keys are a per-connection
    // setting, so they are turned on at each open.
    Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

Database::~Database() {
    // Statements are finalized before the connection closes, because sqlite3_close refuses while
    // any remain.
    cache_.clear();
    sqlite3_close(db_);
}

void Database::Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Fail(db_, "exec");
    }
}

StatementUse Database::Use(const char* sql) {
    // The map key copies the SQL text, and the same text always gets the same statement.
    auto& slot = cache_[sql];
    if (!slot) {
        slot = std::make_unique<Statement>(db_, sql);
    }
    return StatementUse(*slot);
}

std::int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

Transaction::Transaction(Database& db) : db_(db) {
    // IMMEDIATE takes the write lock at once, waiting up to the busy timeout.
    db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
    // Without Commit the transaction is rolled back. A failed ROLLBACK is swallowed because the
    // destructor may run while another exception unwinds.
    if (!done_) {
        try {
            db_.Exec("ROLLBACK");
        } catch (const StoreError&) {
            // The connection already rolled back (a failed COMMIT does so).
        }
    }
}

void Transaction::Commit() {
    // done_ is set only after COMMIT succeeds, so a failed COMMIT still leads to the rollback
    // attempt.
    db_.Exec("COMMIT");
    done_ = true;
}
