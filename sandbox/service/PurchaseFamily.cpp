// Bought IDs: request 17 (buy, a payment request 11; the IDs follow in response 18 once
// the order is paid) and request 19 (list every bought ID, response 20, paged).
#include "CodePage.h"
#include "CommClass.h"
#include "EventLog.h"
#include "OrderPayment.h"
#include "SandboxOptions.h"
#include "ServiceFamilies.h"
#include "ServicePeer.h"
#include "ServiceRecords.h"
#include "ServiceText.h"
#include "Store.h"

#include <array>
#include <ctime>

namespace {

// Upper bound on the count field of request 17; a larger count is refused before any order is
// stored.
constexpr std::uint32_t MaxIdsPerOrder = 10000;

// Logs the reason and answers with response 18 carrying 0 in field 1; nothing is written to the
// store.
void RefusePurchase(ServiceContext& context, const std::string& reason) {
    LogEvent("purchase of " + std::to_string(context.senderId) + " refused: " + reason);
    context.Reply(BuildResponse(18, {{1, "0"}}));
}

// Checks the category (field 1, which must be one of the sender's own), the ID type (field 2) and
// the count (field 3) in that order, so the first failing check names the refusal. Only then is an
// order stored and a payment request sent back; no IDs are made here.
void BuyIds(ServiceContext& context, std::string_view fields) {
    const auto number = ParseDecimal(GetPackField(1, fields));
    const auto category =
        number ? context.store.FindCategory(context.senderId, *number) : std::nullopt;
    const auto type = ParseDecimal(GetPackField(2, fields));
    const auto count = ParseDecimal(GetPackField(3, fields));
    if (!category) {
        RefusePurchase(context, "no such category of theirs");
        return;
    }
    // The type indexes idPrices, so only 0 to 3 are accepted.
    if (!type || *type > 3) {
        RefusePurchase(context, "bad ID type");
        return;
    }
    if (!count || *count < 1 || *count > MaxIdsPerOrder) {
        RefusePurchase(context, "bad number of IDs");
        return;
    }
    Order order;
    order.developerId = context.senderId;
    order.kind = OrderKind::Ids;
    // Price for the ID type times the count; for example, a price of 500 and 3 IDs give 1500.
    order.amount = context.options.idPrices[*type] * *count;
    // GBK text built from fixed words, the count, the type name and the category label.
    order.description = Utf8ToGbk("购买") + std::to_string(*count) + Utf8ToGbk("个") +
                        std::string(IDTypeName(static_cast<std::uint8_t>(*type))) + "ID" +
                        Utf8ToGbk("，产品类别：") + CategoryLabel(*category);
    order.category = category->number;
    order.idType = static_cast<int>(*type);
    order.idCount = static_cast<int>(*count);
    order.createdAt = std::time(nullptr);
    // The stored order replaces the local one because it carries the order number that the log
    // line and the payment request use.
    order = context.store.AddOrder(std::move(order));
    LogEvent("order " + order.number + " of " + std::to_string(context.senderId) +
             " waits for payment: " + PayLink(context.options, order));
    context.Reply(PaymentRequest(context.options, order));
}

void ListBoughtIds(ServiceContext& context, std::string_view) {
    const auto owned = context.store.BoughtIds(context.senderId);
    // Counts per ID type for fields 1 to 4. A type outside 0 to 3 is still listed and counted in
    // field 5, but in none of these.
    std::array<std::size_t, 4> perType{};
    std::vector<IDListRec> records;
    records.reserve(owned.size());
    for (const auto& id : owned) {
        if (id.type >= 0 && id.type < 4) {
            ++perType[static_cast<std::size_t>(id.type)];
        }
        records.push_back(MakeIDListRec(static_cast<std::int32_t>(id.category),
                                        static_cast<std::int32_t>(id.id), id.password,
                                        static_cast<IDType>(id.type)));
    }
    // Every page repeats the counts and the total. With no IDs, one page with an empty field 8 and
    // every count at 0 is sent.
    const auto pages =
        SplitRecordPages(PackRecords(records), sizeof(IDListRec), context.options.pageRecords);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        context.Reply(BuildResponse(20, {{1, std::to_string(perType[0])},
                                         {2, std::to_string(perType[1])},
                                         {3, std::to_string(perType[2])},
                                         {4, std::to_string(perType[3])},
                                         {5, std::to_string(owned.size())},
                                         {6, std::to_string(pages.size())},
                                         {7, std::to_string(i)},
                                         {8, pages[i]}}));
    }
}

} // namespace

void AddPurchaseHandlers(ServiceTable& table) {
    table.Add(17, BuyIds);
    table.Add(19, ListBoughtIds);
}
