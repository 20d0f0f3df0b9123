/*
 * Keeps the account rows: login keys with their expiry, the shared key of the service accounts,
 * developers with their own account, and batches of accounts owned by a developer. New IDs come
 * from NextAccountId and new keys from MakeAccountKey. SetServiceAccounts and AddDeveloper each
 * run inside one Transaction, so a failure leaves none of their rows.
 */
#include "Store.h"

#include <random>

namespace {

// Returns one above the highest ID over FirstAssignedIdBase, or FirstAssignedIdBase + 1 when there
// is none; IDs at or below the base are never considered.
std::uint32_t NextAccountId(Database& db) {
    auto next = db.Use("SELECT COALESCE(MAX(id), ?1) + 1 FROM accounts WHERE id > ?1");
    next->Bind(1, std::int64_t{FirstAssignedIdBase});
    next->Step();
    return static_cast<std::uint32_t>(next->Int(0));
}

} // namespace

std::string MakeAccountKey() {
    // 57 characters, leaving out 0, 1, I, O and l.
    static constexpr std::string_view Alphabet =
        "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    // Each of the 8 characters is drawn from random_device directly.
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, Alphabet.size() - 1);
    std::string key;
    for (int i = 0; i < 8; ++i) {
        key.push_back(Alphabet[pick(random)]);
    }
    return key;
}

std::optional<std::string> Store::LoginKey(std::uint32_t id) {
    // A rented ID stops working when its rental ends.
    auto query = db_.Use("SELECT login_key FROM accounts WHERE id = ?1 "
                         "AND (expires_at IS NULL OR expires_at > unixepoch())");
    query->Bind(1, std::int64_t{id});
    // An account whose expires_at has passed reads as missing, the same as an unknown ID.
    if (!query->Step()) {
        return std::nullopt;
    }
    return query->Bytes(0);
}

void Store::SetServiceAccounts(const std::string& key) {
    // One transaction, so either every service account gets the key or none does.
    Transaction transaction(db_);
    // Every ID in the service range gets the same key. An existing row keeps its kind and
    // created_at; only login_key changes.
    for (std::uint32_t id = FirstServiceAccount; id <= LastServiceAccount; ++id) {
        auto upsert = db_.Use("INSERT INTO accounts (id, login_key, kind, created_at) "
                              "VALUES (?1, ?2, 'service', unixepoch()) "
                              "ON CONFLICT (id) DO UPDATE SET login_key = excluded.login_key");
        upsert->Bind(1, std::int64_t{id}).BindBlob(2, key).Run();
    }
    transaction.Commit();
}

NewAccount Store::AddDeveloper(const DeveloperInfo& info, std::int64_t now) {
    // BEGIN IMMEDIATE takes the write lock before NextAccountId reads, so no other writer can take
    // the same ID in between. The account and developer rows are stored together or not at all.
    Transaction transaction(db_);
    NewAccount account;
    account.id = NextAccountId(db_);
    account.key = MakeAccountKey();
    db_.Use("INSERT INTO accounts (id, login_key, kind, created_at) "
            "VALUES (?1, ?2, 'developer', ?3)")
        ->Bind(1, std::int64_t{account.id})
        .BindBlob(2, account.key)
        .Bind(3, now)
        .Run();
    db_.Use("INSERT INTO developers (id, phone, name, organisation, position, registered_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
        ->Bind(1, std::int64_t{account.id})
        .Bind(2, info.phone)
        .BindBlob(3, info.name)
        .BindBlob(4, info.organisation)
        .BindBlob(5, info.position)
        .Bind(6, now)
        .Run();
    transaction.Commit();
    return account;
}

std::optional<std::int64_t> Store::DeveloperRegisteredAt(std::uint32_t id) {
    auto query = db_.Use("SELECT registered_at FROM developers WHERE id = ?1");
    query->Bind(1, std::int64_t{id});
    if (!query->Step()) {
        return std::nullopt;
    }
    return query->Int(0);
}

std::optional<NewAccount> Store::DeveloperByPhone(const std::string& phone) {
    auto query = db_.Use("SELECT d.id, a.login_key FROM developers d JOIN accounts a "
                         "ON a.id = d.id WHERE d.phone = ?1 ORDER BY d.id LIMIT 1");
    // When several developers share the phone, the lowest ID is returned.
    query->Bind(1, phone);
    if (!query->Step()) {
        return std::nullopt;
    }
    return NewAccount{static_cast<std::uint32_t>(query->Int(0)), query->Bytes(1)};
}

std::vector<NewAccount> Store::AddOwnedAccounts(std::uint32_t owner, const char* kind, int count,
                                                std::int64_t now,
                                                std::optional<std::int64_t> expiresAt) {
    std::vector<NewAccount> accounts;
    // IDs are consecutive from the next free one; for example, three accounts with none yet above
    // the base get base+1, base+2 and base+3.
    std::uint32_t id = NextAccountId(db_);
    for (int i = 0; i < count; ++i, ++id) {
        NewAccount account{id, MakeAccountKey()};
        auto insert = db_.Use("INSERT INTO accounts (id, login_key, kind, owner_id, created_at, "
                              "expires_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        insert->Bind(1, std::int64_t{id})
            .BindBlob(2, account.key)
            .Bind(3, std::string_view(kind))
            .Bind(4, std::int64_t{owner})
            .Bind(5, now);
        // Without expiresAt, parameter 6 stays unbound, so expires_at is NULL and the account
        // never expires. The cached statement's bindings were cleared when the previous
        // iteration's use ended.
        if (expiresAt) {
            insert->Bind(6, *expiresAt);
        }
        insert->Run();
        accounts.push_back(std::move(account));
    }
    return accounts;
}
