/*
 * Reads and adds a developer's product categories. Every lookup is scoped by developer, so a
 * number belonging to someone else is not found. ReadCategory maps rows whose columns come as
 * number, name, order number and creation time.
 */
#include "Store.h"

namespace {

// Column order must match the SELECT lists in this file.
Category ReadCategory(StatementUse& row) {
    return {static_cast<std::uint32_t>(row->Int(0)), row->Bytes(1), row->Bytes(2), row->Int(3)};
}

} // namespace

std::vector<Category> Store::Categories(std::uint32_t developer) {
    std::vector<Category> list;
    auto query = db_.Use("SELECT number, name, order_number, created_at FROM categories "
                         "WHERE developer_id = ?1 ORDER BY number");
    query->Bind(1, std::int64_t{developer});
    while (query->Step()) {
        list.push_back(ReadCategory(query));
    }
    return list;
}

// Returns nothing when the number is not one of this developer's categories.
std::optional<Category> Store::FindCategory(std::uint32_t developer, std::uint32_t number) {
    auto query = db_.Use("SELECT number, name, order_number, created_at FROM categories "
                         "WHERE developer_id = ?1 AND number = ?2");
    query->Bind(1, std::int64_t{developer}).Bind(2, std::int64_t{number});
    if (!query->Step()) {
        return std::nullopt;
    }
    return ReadCategory(query);
}

Category Store::AddCategory(std::uint32_t developer, const std::string& name,
                            const std::string& orderNumber, std::int64_t now) {
    db_.Use("INSERT INTO categories (developer_id, name, order_number, created_at) "
            "VALUES (?1, ?2, ?3, ?4)")
        ->Bind(1, std::int64_t{developer})
        .BindBlob(2, name)
        .Bind(3, orderNumber)
        .Bind(4, now)
        .Run();
    // The category number is the row ID that SQLite assigned to this insert.
    return {static_cast<std::uint32_t>(db_.LastInsertId()), name, orderNumber, now};
}
