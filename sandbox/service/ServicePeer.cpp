/*
 * Routes service packets to their handlers. The constructor fills the dispatch table from each
 * request family. Receive checks a packet, looks up its command code and runs the handler with a
 * context built for that one request, logging any exception so the peer keeps running. LoggedIn
 * sends the results stored for an ID, while the payment and SMS calls for the web pages pass
 * straight to the order and store code.
 */
#include "ServicePeer.h"

#include "CommClass.h"
#include "Deliveries.h"
#include "EventLog.h"
#include "ServiceFamilies.h"

#include <exception>

ServiceHandler ServiceTable::Find(int code) const {
    const auto found = handlers_.find(code);
    return found != handlers_.end() ? found->second : nullptr;
}

ServicePeer::ServicePeer(Store& store, const SandboxOptions& options, PacketOutbox& outbox)
    : store_(store), options_(options), outbox_(outbox) {
    // Registration order matters only for a code added twice, where the later family wins.
    AddAccountHandlers(table_);
    AddLoginHandlers(table_);
    AddCategoryHandlers(table_);
    AddRentalHandlers(table_);
    AddPurchaseHandlers(table_);
    AddTradeHandlers(table_);
}

// Delivery errors are logged instead of thrown, so a failure does not escape into the login that
// triggered it.
void ServicePeer::LoggedIn(std::uint32_t id) {
    try {
        FlushDeliveries(store_, outbox_, id);
    } catch (const std::exception& error) {
        LogEvent("delivery to " + std::to_string(id) + " failed: " + error.what());
    }
}

PayOutcome ServicePeer::Pay(const std::string& number, const std::string& token) {
    return PayOrder(store_, options_, outbox_, number, token);
}

std::optional<Order> ServicePeer::FindOrder(const std::string& number, const std::string& token) {
    return FindPayableOrder(store_, number, token);
}

std::vector<SmsRecord> ServicePeer::SmsOutbox() {
    return store_.SmsOutbox();
}

void ServicePeer::Receive(std::uint32_t senderId, std::uint16_t senderSub,
                          std::string_view packet) {
    // Invalid packets and unknown codes are dropped without any reply.
    if (!IsValidPack(packet.data(), packet.size())) {
        return;
    }
    const int code = GetPackCmd(packet);
    const ServiceHandler handler = table_.Find(code);
    if (handler == nullptr) {
        return;
    }
    // A fresh context per request binds Reply to this sender and sub-number.
    ServiceContext context{store_, options_, outbox_, senderId, senderSub};
    try {
        handler(context, PackFieldList(packet));
    } catch (const std::exception& error) {
        LogEvent("service request " + std::to_string(code) + " from " + std::to_string(senderId) +
                 " failed: " + error.what());
    }
}

std::string BuildResponse(int code,
                          std::initializer_list<std::pair<int, std::string_view>> fields) {
    TMakePackage package;
    package.Cmd = code;
    for (const auto& [tag, value] : fields) {
        package.AddField(tag, value);
    }
    return package.GetPackage();
}
