// Free test IDs: request 14 (start a rental) and request 16 (show it), both answered by
// response 15. A rental gives three IDs for the rental time; the next one can start only
// after it has ended.
#include "CommClass.h"
#include "EventLog.h"
#include "OrderPayment.h"
#include "SandboxOptions.h"
#include "ServiceFamilies.h"
#include "ServicePeer.h"
#include "ServiceText.h"
#include "Store.h"
#include "UnitCommon.h"

#include <ctime>

namespace {

// Unix time as the 14-digit local time text, passed through PackTimeToStr for the packet.
std::string TimeText(std::int64_t unixSeconds) {
    return PackTimeToStr(PackTimeText(unixSeconds));
}

// Response 15; without a rental the detail fields are empty.
std::string RentalInfo(Store& store, std::uint32_t developer, bool result, const Rental* rental,
                       bool forShow) {
    // These stay empty without a rental, so only the result and the show flag carry values.
    std::string category, start, end;
    std::array<std::string, 3> ids, keys;
    if (rental != nullptr) {
        const auto found = store.FindCategory(developer, rental->category);
        // A category that is no longer found for the developer is shown by its bare number.
        category = found ? CategoryLabel(*found) : std::to_string(rental->category);
        start = TimeText(rental->startedAt);
        end = TimeText(rental->endsAt);
        // Fields 5 to 7 carry the three IDs and fields 8 to 10 their keys, in the same order.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            ids[i] = std::to_string(rental->ids[i].id);
            keys[i] = rental->ids[i].key;
        }
    }
    // Field 11 is 1 for request 16 and empty for request 14.
    return BuildResponse(15, {{1, result ? "1" : "0"},
                              {2, category},
                              {3, start},
                              {4, end},
                              {5, ids[0]},
                              {6, ids[1]},
                              {7, ids[2]},
                              {8, keys[0]},
                              {9, keys[1]},
                              {10, keys[2]},
                              {11, forShow ? "1" : ""}});
}

// Refuses when the category is not one of the sender's own. While a rental is running, it also
// refuses but sends that rental's details. Only otherwise does it add a rental lasting
// rentalSeconds from now.
void StartRental(ServiceContext& context, std::string_view fields) {
    const auto number = ParseDecimal(GetPackField(1, fields));
    const auto category =
        number ? context.store.FindCategory(context.senderId, *number) : std::nullopt;
    if (!category) {
        LogEvent("rental of " + std::to_string(context.senderId) +
                 " refused: no such category of theirs");
        context.Reply(RentalInfo(context.store, context.senderId, false, nullptr, false));
        return;
    }
    // One clock reading serves both the running-rental check and the new rental's start, so the
    // two agree.
    const std::int64_t now = std::time(nullptr);
    if (const auto current = context.store.CurrentRental(context.senderId, now)) {
        context.Reply(RentalInfo(context.store, context.senderId, false, &*current, false));
        return;
    }
    const Rental rental = context.store.AddRental(context.senderId, category->number, now,
                                                  context.options.rentalSeconds);
    context.Reply(RentalInfo(context.store, context.senderId, true, &rental, false));
}

// The result is 1 exactly when a rental is running now; otherwise every detail field is empty.
void ShowRental(ServiceContext& context, std::string_view) {
    const auto current = context.store.CurrentRental(context.senderId, std::time(nullptr));
    context.Reply(RentalInfo(context.store, context.senderId, current.has_value(),
                             current ? &*current : nullptr, true));
}

} // namespace

void AddRentalHandlers(ServiceTable& table) {
    table.Add(14, StartRental);
    table.Add(16, ShowRental);
}
