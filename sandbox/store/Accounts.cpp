#include "Store.h"

#include <random>

std::string MakeAccountKey() {
    static constexpr std::string_view Alphabet =
        "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, Alphabet.size() - 1);
    std::string key;
    for (int i = 0; i < 8; ++i) {
        key.push_back(Alphabet[pick(random)]);
    }
    return key;
}

std::optional<std::string> Store::LoginKey(std::uint32_t id) {
    auto query = db_.Use("SELECT login_key FROM accounts WHERE id = ?1");
    query->Bind(1, std::int64_t{id});
    if (!query->Step()) {
        return std::nullopt;
    }
    return query->Bytes(0);
}

void Store::SetServiceAccounts(const std::string& key) {
    Transaction transaction(db_);
    for (std::uint32_t id = FirstServiceAccount; id <= LastServiceAccount; ++id) {
        auto upsert = db_.Use("INSERT INTO accounts (id, login_key, kind, created_at) "
                              "VALUES (?1, ?2, 'service', unixepoch()) "
                              "ON CONFLICT (id) DO UPDATE SET login_key = excluded.login_key");
        upsert->Bind(1, std::int64_t{id}).BindBlob(2, key).Run();
    }
    transaction.Commit();
}

NewAccount Store::AddDeveloper(const DeveloperInfo& info, std::int64_t now) {
    Transaction transaction(db_);
    NewAccount account;
    {
        auto next = db_.Use("SELECT COALESCE(MAX(id), ?1) + 1 FROM accounts WHERE id > ?1");
        next->Bind(1, std::int64_t{FirstAssignedIdBase});
        next->Step();
        account.id = static_cast<std::uint32_t>(next->Int(0));
    }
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
