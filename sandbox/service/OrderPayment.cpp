/*
 * Turns an order into its result once it is paid. PayOrder checks the order and its token. It then
 * marks the order paid, creates the category or the bought IDs, and queues the response packets as
 * deliveries, all under one store transaction, and only after the commit flushes them to the
 * developer. FindPayableOrder applies the same token check without changing anything. PayLink and
 * PaymentRequest build the link and response 11 that point the client at the payment page.
 */
#include "OrderPayment.h"

#include "CommClass.h"
#include "Deliveries.h"
#include "EventLog.h"
#include "SandboxOptions.h"
#include "ServicePeer.h"
#include "ServiceRecords.h"
#include "ServiceText.h"

#include <ctime>
#include <random>

namespace {

// Compares in time independent of where the texts differ, so the token cannot be guessed
// byte by byte.
bool SameToken(std::string_view a, std::string_view b) {
    // An empty token never matches, not even an empty order token.
    if (a.size() != b.size() || a.empty()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

// Stands in for the payment service's transaction number: 28 digits.
std::string MakeTransactionNumber(std::int64_t now) {
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 9);
    // Digits are appended until there are 28 in all; a prefix already that long gets none.
    std::string number = "4200" + PackTimeText(now);
    while (number.size() < 28) {
        number.push_back(static_cast<char>('0' + digit(random)));
    }
    return number;
}

// Unlike the free first category, whose response 10 has "0" in field 4, a paid one carries its
// order number there.
std::vector<std::string> CategoryResult(Store& store, const Order& order, std::int64_t now) {
    const Category category =
        store.AddCategory(order.developerId, order.categoryName, order.number, now);
    return {BuildResponse(
        10,
        {{1, "1"}, {2, std::to_string(category.number)}, {3, category.name}, {4, order.number}})};
}

std::vector<std::string> PurchaseResult(Store& store, const SandboxOptions& options,
                                        const Order& order, std::int64_t now) {
    const auto category = store.FindCategory(order.developerId, order.category);
    const auto accounts = store.AddBoughtIds(order.developerId, order.category, order.idType,
                                             order.idCount, order.number, now);
    std::vector<NewIDRec> records;
    records.reserve(accounts.size());
    for (const auto& account : accounts) {
        records.push_back(MakeNewIDRec(static_cast<std::int32_t>(account.id), account.key));
    }
    const auto pages =
        SplitRecordPages(PackRecords(records), sizeof(NewIDRec), options.pageRecords);
    const std::string label = category ? CategoryLabel(*category) : std::string();
    const std::string count = std::to_string(order.idCount);
    const std::string pageCount = std::to_string(pages.size());
    std::vector<std::string> packets;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        packets.push_back(
            BuildResponse(18, {{1, "1"},
                               {2, label},
                               {3, IDTypeName(static_cast<std::uint8_t>(order.idType))},
                               {4, count},
                               {5, order.number},
                               {6, pageCount},
                               {7, std::to_string(i)},
                               {8, pages[i]}}));
    }
    return packets;
}

} // namespace

// Builds the link from the loopback host and the web port, with the order number in the path and
// the token as query parameter t.
std::string PayLink(const SandboxOptions& options, const Order& order) {
    return "http://127.0.0.1:" + std::to_string(options.webPort) + "/pay/" + order.number +
           "?t=" + order.token;
}

std::string PaymentRequest(const SandboxOptions& options, const Order& order) {
    return BuildResponse(11, {{1, order.number},
                              {2, order.description},
                              {3, PayLink(options, order)},
                              {4, YuanText(order.amount)}});
}

std::string CategoryLabel(const Category& category) {
    return std::to_string(category.number) + "." + category.name;
}

// Returns the order even when it is already paid; only an unknown number or a wrong token gives
// nullopt.
std::optional<Order> FindPayableOrder(Store& store, const std::string& number,
                                      const std::string& token) {
    auto order = store.FindOrder(number);
    if (!order || !SameToken(order->token, token)) {
        return std::nullopt;
    }
    return order;
}

PayOutcome PayOrder(Store& store, const SandboxOptions& options, PacketOutbox& outbox,
                    const std::string& number, const std::string& token) {
    const auto order = store.FindOrder(number);
    if (!order) {
        return PayOutcome::UnknownOrder;
    }
    if (!SameToken(order->token, token)) {
        LogEvent("payment of order " + number + " refused: wrong token");
        return PayOutcome::BadToken;
    }
    // The token is checked before the paid state, so only a holder of the right token learns that
    // an order is paid. A repeated payment creates nothing twice.
    if (order->paidAt) {
        return PayOutcome::AlreadyPaid;
    }
    const std::int64_t now = std::time(nullptr);
    {
        // MarkPaid, the created records and the queued packets become visible together at Commit.
        Transaction transaction(store.Db());
        store.MarkPaid(number, now, MakeTransactionNumber(now));
        const auto packets = order->kind == OrderKind::Category
                                 ? CategoryResult(store, *order, now)
                                 : PurchaseResult(store, options, *order, now);
        for (const auto& packet : packets) {
            store.QueueDelivery(order->developerId, packet);
        }
        transaction.Commit();
    }
    LogEvent("order " + number + " of " + std::to_string(order->developerId) + " paid, " +
             YuanText(order->amount) + " yuan");
    // Flushed only after the commit, so nothing is sent that the store does not hold as paid.
    FlushDeliveries(store, outbox, order->developerId);
    return PayOutcome::Paid;
}
