/*
 * Records the login IDs a developer gets. Bought IDs are accounts of kind "bought", each linked to
 * its order through an owned_ids row. A rental is three accounts of kind "rented" that expire when
 * the rental ends, linked by one rentals row. AddOwnedAccounts creates the IDs and keys for both,
 * and the readers join back to accounts to return each ID with its login key.
 */
#include "Store.h"

std::vector<NewAccount> Store::AddBoughtIds(std::uint32_t developer, std::uint32_t category,
                                            int type, int count, const std::string& orderNumber,
                                            std::int64_t now) {
    // Unlike AddRental, this opens no transaction. The accounts and their owned_ids rows commit
    // together only when the caller wraps the call in one.
    auto accounts = AddOwnedAccounts(developer, "bought", count, now, std::nullopt);
    for (const auto& account : accounts) {
        db_.Use("INSERT INTO owned_ids (id, developer_id, category, id_type, order_number) "
                "VALUES (?1, ?2, ?3, ?4, ?5)")
            ->Bind(1, std::int64_t{account.id})
            .Bind(2, std::int64_t{developer})
            .Bind(3, std::int64_t{category})
            .Bind(4, std::int64_t{type})
            .Bind(5, orderNumber)
            .Run();
    }
    return accounts;
}

std::vector<OwnedId> Store::BoughtIds(std::uint32_t developer) {
    std::vector<OwnedId> list;
    // The inner join returns only owned IDs that still have an account, and the login key fills
    // OwnedId.password.
    auto query = db_.Use("SELECT o.category, o.id, a.login_key, o.id_type FROM owned_ids o "
                         "JOIN accounts a ON a.id = o.id WHERE o.developer_id = ?1 ORDER BY o.id");
    query->Bind(1, std::int64_t{developer});
    while (query->Step()) {
        list.push_back({static_cast<std::uint32_t>(query->Int(0)),
                        static_cast<std::uint32_t>(query->Int(1)), query->Bytes(2),
                        static_cast<int>(query->Int(3))});
    }
    return list;
}

std::optional<Rental> Store::CurrentRental(std::uint32_t developer, std::int64_t now) {
    // ends_at > now means a rental that ends exactly at now has already ended. Among overlapping
    // rentals, seq DESC LIMIT 1 picks the newest.
    auto query =
        db_.Use("SELECT r.category, r.started_at, r.ends_at, r.id1, a1.login_key, r.id2, "
                "a2.login_key, r.id3, a3.login_key FROM rentals r "
                "JOIN accounts a1 ON a1.id = r.id1 JOIN accounts a2 ON a2.id = r.id2 "
                "JOIN accounts a3 ON a3.id = r.id3 "
                "WHERE r.developer_id = ?1 AND r.ends_at > ?2 ORDER BY r.seq DESC LIMIT 1");
    query->Bind(1, std::int64_t{developer}).Bind(2, now);
    if (!query->Step()) {
        return std::nullopt;
    }
    Rental rental;
    rental.category = static_cast<std::uint32_t>(query->Int(0));
    rental.startedAt = query->Int(1);
    rental.endsAt = query->Int(2);
    // Columns 3 to 8 alternate ID and key: i = 0 reads columns 3 and 4, i = 1 reads 5 and 6, i = 2
    // reads 7 and 8.
    for (int i = 0; i < 3; ++i) {
        rental.ids[static_cast<std::size_t>(i)] = {
            static_cast<std::uint32_t>(query->Int(3 + 2 * i)), query->Bytes(4 + 2 * i)};
    }
    return rental;
}

Rental Store::AddRental(std::uint32_t developer, std::uint32_t category, std::int64_t now,
                        std::int64_t seconds) {
    // One transaction covers the accounts that AddOwnedAccounts creates and the rentals row that
    // names them.
    Transaction transaction(db_);
    Rental rental;
    rental.category = category;
    rental.startedAt = now;
    // Example: now 1000 and seconds 7200 give endsAt 8200, which is also the expiry passed to the
    // accounts.
    rental.endsAt = now + seconds;
    const auto accounts = AddOwnedAccounts(developer, "rented", 3, now, rental.endsAt);
    // AddOwnedAccounts was asked for 3 accounts, the size of rental.ids.
    std::copy(accounts.begin(), accounts.end(), rental.ids.begin());
    db_.Use("INSERT INTO rentals (developer_id, category, started_at, ends_at, id1, id2, id3) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        ->Bind(1, std::int64_t{developer})
        .Bind(2, std::int64_t{category})
        .Bind(3, rental.startedAt)
        .Bind(4, rental.endsAt)
        .Bind(5, std::int64_t{rental.ids[0].id})
        .Bind(6, std::int64_t{rental.ids[1].id})
        .Bind(7, std::int64_t{rental.ids[2].id})
        .Run();
    transaction.Commit();
    return rental;
}
