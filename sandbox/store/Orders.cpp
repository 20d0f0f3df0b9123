/*
 * Stores payment orders. AddOrder inserts a pending order with a fresh random token, then derives
 * the order's public number from its creation time and row sequence. FindOrder and PaidOrders read
 * rows back through one shared column list and ReadOrder. MarkPaid records the payment time and
 * the transaction number. The number column is NULL only between the insert and the update inside
 * AddOrder's transaction.
 */
#include "ServiceText.h"
#include "Store.h"

#include <cstdio>
#include <random>

namespace {

// ReadOrder reads columns by position in this list, so the list and ReadOrder must change
// together.
constexpr const char* OrderColumns =
    "number, developer_id, kind, token, amount, description, category_name, category, "
    "id_type, id_count, created_at, paid_at, transaction_number";

// 128 bits from the kernel's random source as hex digits.
std::string MakeToken() {
    std::random_device random;
    std::string token;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        // Each 32-bit draw prints as exactly 8 zero-padded hex digits plus the terminator, which
        // fills part[9]. Four draws make a 32-character token.
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
        token += part;
    }
    return token;
}

Order ReadOrder(StatementUse& row) {
    Order order;
    order.number = row->Bytes(0);
    order.developerId = static_cast<std::uint32_t>(row->Int(1));
    // Any kind other than "ids" reads as a category order; AddOrder writes only these two strings.
    order.kind = row->Bytes(2) == "ids" ? OrderKind::Ids : OrderKind::Category;
    order.token = row->Bytes(3);
    order.amount = row->Int(4);
    order.description = row->Bytes(5);
    order.categoryName = row->Bytes(6);
    order.category = static_cast<std::uint32_t>(row->Int(7));
    order.idType = static_cast<int>(row->Int(8));
    order.idCount = static_cast<int>(row->Int(9));
    order.createdAt = row->Int(10);
    // paid_at stays NULL until MarkPaid runs, so an unpaid order leaves paidAt empty rather than
    // setting it to 0.
    if (!row->IsNull(11)) {
        order.paidAt = row->Int(11);
    }
    order.transactionNumber = row->Bytes(12);
    return order;
}

} // namespace

Order Store::AddOrder(Order order) {
    // The insert, the number derived from its seq and the update all commit together.
    Transaction transaction(db_);
    order.token = MakeToken();
    db_.Use("INSERT INTO orders (developer_id, kind, token, amount, description, category_name, "
            "category, id_type, id_count, created_at) "
            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
        ->Bind(1, std::int64_t{order.developerId})
        .Bind(2, std::string_view(order.kind == OrderKind::Ids ? "ids" : "category"))
        .Bind(3, order.token)
        .Bind(4, order.amount)
        .BindBlob(5, order.description)
        .BindBlob(6, order.categoryName)
        .Bind(7, std::int64_t{order.category})
        .Bind(8, std::int64_t{order.idType})
        .Bind(9, std::int64_t{order.idCount})
        .Bind(10, order.createdAt)
        .Run();
    // This is the AUTOINCREMENT seq of the row just inserted.
    const std::int64_t seq = db_.LastInsertId();
    // The time and three digits of the sequence: unique unless a thousand orders share a
    // second.
    char suffix[8];
    // Example: seq 12345 gives "345" and seq 7 gives "007".
    std::snprintf(suffix, sizeof suffix, "%03d", static_cast<int>(seq % 1000));
    // The number is the packed text of the creation time followed by those three digits.
    order.number = PackTimeText(order.createdAt) + suffix;
    db_.Use("UPDATE orders SET number = ?1 WHERE seq = ?2")
        ->Bind(1, order.number)
        .Bind(2, seq)
        .Run();
    transaction.Commit();
    return order;
}

std::optional<Order> Store::FindOrder(const std::string& number) {
    static const std::string sql =
        std::string("SELECT ") + OrderColumns + " FROM orders WHERE number = ?1";
    auto query = db_.Use(sql.c_str());
    query->Bind(1, number);
    if (!query->Step()) {
        return std::nullopt;
    }
    return ReadOrder(query);
}

void Store::MarkPaid(const std::string& number, std::int64_t now,
                     const std::string& transactionNumber) {
    // An unknown number matches no row, so nothing changes and nothing is raised here.
    db_.Use("UPDATE orders SET paid_at = ?2, transaction_number = ?3 WHERE number = ?1")
        ->Bind(1, number)
        .Bind(2, now)
        .Bind(3, transactionNumber)
        .Run();
}

std::vector<Order> Store::PaidOrders(std::uint32_t developer) {
    // Sorting by paid_at, then seq, puts orders paid in the same second in the order they were
    // created.
    static const std::string sql = std::string("SELECT ") + OrderColumns +
                                   " FROM orders WHERE developer_id = ?1 AND paid_at IS NOT NULL "
                                   "ORDER BY paid_at, seq";
    std::vector<Order> orders;
    auto query = db_.Use(sql.c_str());
    query->Bind(1, std::int64_t{developer});
    while (query->Step()) {
        orders.push_back(ReadOrder(query));
    }
    return orders;
}
