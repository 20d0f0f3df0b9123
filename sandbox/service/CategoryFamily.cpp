// Product categories: request 9 (create, response 10, or a payment request 11 for every
// category after the free first one) and request 12 (list, response 13).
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

#include <algorithm>
#include <ctime>

namespace {

constexpr std::size_t MaxNameBytes = 64; // the client's edit holds 32 characters

// Why a name cannot be a category's; empty when it can. The list separates entries with
// 0xFE, which is also the trail byte of many GBK characters, so such a name would come back
// split in two; control characters would be changed on the way back.
std::string NameProblem(std::string_view name) {
    if (name.empty()) {
        return "empty name";
    }
    if (name.size() > MaxNameBytes) {
        return "name longer than " + std::to_string(MaxNameBytes) + " bytes";
    }
    if (name.find(ProdEntrySeparator) != std::string_view::npos) {
        return "name holds the byte 0xFE, which separates the entries of the category list "
               "(a GBK character with the trail byte FE)";
    }
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        return "name holds a control character";
    }
    return {};
}

void CreateCategory(ServiceContext& context, std::string_view fields) {
    const std::string name = GetPackField(1, fields);
    std::string problem = NameProblem(name);
    if (problem.empty() && !context.store.DeveloperRegisteredAt(context.senderId)) {
        problem = "not a developer";
    }
    if (!problem.empty()) {
        LogEvent("category of " + std::to_string(context.senderId) + " refused: " + problem);
        context.Reply(BuildResponse(10, {{1, "0"}, {2, ""}, {3, name}, {4, ""}}));
        return;
    }
    const std::int64_t now = std::time(nullptr);
    if (context.store.Categories(context.senderId).empty()) {
        const Category category = context.store.AddCategory(context.senderId, name, "0", now);
        context.Reply(BuildResponse(
            10, {{1, "1"}, {2, std::to_string(category.number)}, {3, name}, {4, "0"}}));
        return;
    }
    Order order;
    order.developerId = context.senderId;
    order.kind = OrderKind::Category;
    order.amount = context.options.categoryPrice;
    order.description = Utf8ToGbk("创建产品类别：") + name;
    order.categoryName = name;
    order.createdAt = now;
    order = context.store.AddOrder(std::move(order));
    LogEvent("order " + order.number + " of " + std::to_string(context.senderId) +
             " waits for payment: " + PayLink(context.options, order));
    context.Reply(PaymentRequest(context.options, order));
}

void ListCategories(ServiceContext& context, std::string_view fields) {
    std::vector<ProdEntry> entries;
    for (const auto& category : context.store.Categories(context.senderId)) {
        entries.push_back({PackTimeText(category.createdAt), category.number, category.orderNumber,
                           category.name});
    }
    const bool log = GetPackField(1, fields) == "1";
    context.Reply(BuildResponse(13, {{1, PackProdEntries(entries)}, {2, log ? "1" : ""}}));
}

} // namespace

void AddCategoryHandlers(ServiceTable& table) {
    table.Add(9, CreateCategory);
    table.Add(12, ListCategories);
}
