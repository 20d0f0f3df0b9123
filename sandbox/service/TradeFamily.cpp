// Transaction records: request 20 answered by response 21, the developer's paid orders in
// pages.
#include "CommClass.h"
#include "SandboxOptions.h"
#include "ServiceFamilies.h"
#include "ServicePeer.h"
#include "ServiceRecords.h"
#include "ServiceText.h"
#include "Store.h"

#include <algorithm>

namespace {

// Sends one response 21 per page of the sender's paid orders. Each carries the page count, the
// page index and the order total.
void ListTrades(ServiceContext& context, std::string_view) {
    const auto orders = context.store.PaidOrders(context.senderId);
    const std::size_t perPage = context.options.pageRecords;
    // Ceiling division with a floor of 1: 25 orders at 10 per page give 3 pages, the last holding
    // 5, and no orders give one empty page.
    const std::size_t pageCount = std::max<std::size_t>(1, (orders.size() + perPage - 1) / perPage);
    for (std::size_t page = 0; page < pageCount; ++page) {
        std::vector<TradeRec> records;
        for (std::size_t i = page * perPage; i < std::min(orders.size(), (page + 1) * perPage);
             ++i) {
            const Order& order = orders[i];
            // Uses the paid time when set, else the creation time. The amount goes out as a plain
            // integer, not through YuanText.
            records.push_back({PackTimeText(order.paidAt.value_or(order.createdAt)),
                               std::to_string(order.amount), order.number, order.transactionNumber,
                               order.description});
        }
        context.Reply(BuildResponse(21, {{1, std::to_string(pageCount)},
                                         {2, std::to_string(page)},
                                         {3, std::to_string(orders.size())},
                                         {4, PackTradeRecords(records)}}));
    }
}

} // namespace

void AddTradeHandlers(ServiceTable& table) {
    table.Add(20, ListTrades);
}
