/*
 * Keeps a per-developer queue of packets in the deliveries table. Packets come back in the order
 * they were queued, and each is removed by its seq once it has been handled.
 */
#include "Store.h"

void Store::QueueDelivery(std::uint32_t developer, const std::string& packet) {
    db_.Use("INSERT INTO deliveries (developer_id, packet) VALUES (?1, ?2)")
        ->Bind(1, std::int64_t{developer})
        .BindBlob(2, packet)
        .Run();
}

std::vector<Delivery> Store::Deliveries(std::uint32_t developer) {
    std::vector<Delivery> list;
    // seq is an AUTOINCREMENT key, so ordering by it returns packets in insertion order.
    auto query = db_.Use("SELECT seq, packet FROM deliveries WHERE developer_id = ?1 ORDER BY seq");
    query->Bind(1, std::int64_t{developer});
    while (query->Step()) {
        list.push_back({query->Int(0), query->Bytes(1)});
    }
    return list;
}

void Store::RemoveDelivery(std::int64_t seq) {
    db_.Use("DELETE FROM deliveries WHERE seq = ?1")->Bind(1, seq).Run();
}
