/*
 * Brings the SQLite schema up to date by running numbered SQL steps in order. The current version
 * is the one row of a schema_version table, which SchemaVersion creates on demand and reads as 0
 * while it is empty. MigrateSchema loops: each pass opens a transaction, reads the version, runs
 * the single step that follows it, writes version + 1 and commits. The step and its new version
 * number therefore go in together. LatestSchemaVersion counts the steps, so appending a step
 * raises it by one.
 */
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
    // 2: the developer services. Rented accounts stop working at expires_at. Orders wait
    // for payment; results for developers who are offline wait in deliveries.
    R"sql(
    ALTER TABLE accounts ADD COLUMN expires_at INTEGER;
    CREATE TABLE sms_codes (
        seq INTEGER PRIMARY KEY AUTOINCREMENT,
        phone TEXT NOT NULL,
        code TEXT NOT NULL,
        sent_at INTEGER NOT NULL
    );
    CREATE INDEX sms_codes_phone ON sms_codes(phone, sent_at);
    CREATE TABLE categories (
        number INTEGER PRIMARY KEY AUTOINCREMENT,
        developer_id INTEGER NOT NULL REFERENCES accounts(id),
        name BLOB NOT NULL,
        order_number TEXT NOT NULL,
        created_at INTEGER NOT NULL
    );
    CREATE INDEX categories_developer ON categories(developer_id);
    CREATE TABLE orders (
        seq INTEGER PRIMARY KEY AUTOINCREMENT,
        number TEXT UNIQUE,
        developer_id INTEGER NOT NULL REFERENCES accounts(id),
        kind TEXT NOT NULL,
        token TEXT NOT NULL,
        amount INTEGER NOT NULL,
        description BLOB NOT NULL,
        category_name BLOB,
        category INTEGER,
        id_type INTEGER,
        id_count INTEGER,
        created_at INTEGER NOT NULL,
        paid_at INTEGER,
        transaction_number TEXT
    );
    CREATE INDEX orders_developer ON orders(developer_id, paid_at);
    CREATE TABLE owned_ids (
        id INTEGER PRIMARY KEY REFERENCES accounts(id),
        developer_id INTEGER NOT NULL REFERENCES accounts(id),
        category INTEGER NOT NULL REFERENCES categories(number),
        id_type INTEGER NOT NULL,
        order_number TEXT NOT NULL
    );
    CREATE INDEX owned_ids_developer ON owned_ids(developer_id);
    CREATE TABLE rentals (
        seq INTEGER PRIMARY KEY AUTOINCREMENT,
        developer_id INTEGER NOT NULL REFERENCES accounts(id),
        category INTEGER NOT NULL REFERENCES categories(number),
        started_at INTEGER NOT NULL,
        ends_at INTEGER NOT NULL,
        id1 INTEGER NOT NULL,
        id2 INTEGER NOT NULL,
        id3 INTEGER NOT NULL
    );
    CREATE INDEX rentals_developer ON rentals(developer_id, ends_at);
    CREATE TABLE deliveries (
        seq INTEGER PRIMARY KEY AUTOINCREMENT,
        developer_id INTEGER NOT NULL REFERENCES accounts(id),
        packet BLOB NOT NULL
    );
    CREATE INDEX deliveries_developer ON deliveries(developer_id, seq);
    )sql",
};

} // namespace

int LatestSchemaVersion() {
    // Step n sits at index n - 1, so the number of steps is the last version; with two steps this
    // returns 2.
    return static_cast<int>(std::size(Steps));
}

int SchemaVersion(Database& db) {
    // Creating the table here lets a new file read as version 0 with no separate setup call. The
    // table stays empty until the first step commits.
    db.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    auto query = db.Use("SELECT version FROM schema_version");
    // With no row yet, nothing has run, so version 0 selects Steps[0] next.
    return query->Step() ? static_cast<int>(query->Int(0)) : 0;
}

void MigrateSchema(Database& db) {
    for (;;) {
        // The version is read inside the same transaction that runs the step and rewrites the
        // version.
        Transaction transaction(db);
        const int version = SchemaVersion(db);
        // A stored version above the latest, such as 3 with two steps, also returns here and
        // leaves the file untouched.
        if (version >= LatestSchemaVersion()) {
            return;
        }
        // A negative version would index before the start of Steps, so it is refused.
        if (version < 0) {
            throw StoreError("bad schema version");
        }
        // Steps[version] is step version + 1. From version 0 this pass runs Steps[0] and stores 1;
        // the next pass runs Steps[1] and stores 2.
        db.Exec(Steps[version]);
        // Deleting before inserting keeps schema_version at the single row that SchemaVersion
        // reads.
        db.Use("DELETE FROM schema_version")->Run();
        db.Use("INSERT INTO schema_version (version) VALUES (?1)")->Bind(1, version + 1).Run();
        transaction.Commit();
    }
}
