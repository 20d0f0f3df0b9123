#include "Migrations.h"

#include "Database.h"

#include <iterator>

namespace {

// Step n brings the schema from version n - 1 to version n.
const char* const Steps[] = {
    // 1: login accounts and developers. accounts holds every ID that can log in: the
    // service accounts, developers, and later the IDs developers buy or rent (owner_id).
    R"sql(
    CREATE TABLE accounts (
        id INTEGER PRIMARY KEY,
        login_key BLOB NOT NULL,
        kind TEXT NOT NULL,
        owner_id INTEGER REFERENCES accounts(id),
        created_at INTEGER NOT NULL
    );
    CREATE INDEX accounts_owner ON accounts(owner_id);
    CREATE TABLE developers (
        id INTEGER PRIMARY KEY REFERENCES accounts(id),
        phone TEXT NOT NULL,
        name BLOB NOT NULL,
        organisation BLOB NOT NULL,
        position BLOB NOT NULL,
        registered_at INTEGER NOT NULL
    );
    CREATE INDEX developers_phone ON developers(phone);
    )sql",
};

} // namespace

int LatestSchemaVersion() {
    return static_cast<int>(std::size(Steps));
}

int SchemaVersion(Database& db) {
    db.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    auto query = db.Use("SELECT version FROM schema_version");
    return query->Step() ? static_cast<int>(query->Int(0)) : 0;
}

void MigrateSchema(Database& db) {
    for (;;) {
        Transaction transaction(db);
        const int version = SchemaVersion(db);
        if (version >= LatestSchemaVersion()) {
            return;
        }
        if (version < 0) {
            throw StoreError("bad schema version");
        }
        db.Exec(Steps[version]);
        db.Use("DELETE FROM schema_version")->Run();
        db.Use("INSERT INTO schema_version (version) VALUES (?1)")->Bind(1, version + 1).Run();
        transaction.Commit();
    }
}
