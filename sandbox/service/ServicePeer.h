// The service peer (ID 8100) inside the sandbox: takes the packets addressed to it and
// calls the handler that the dispatch table names for the command code. Packets that are
// no service packet, and codes without a handler, are dropped.
#pragma once

#include "OrderPayment.h"
#include "ServiceContext.h"

#include <map>

class ServiceTable {
public:
    // A second handler for the same code replaces the first.
    void Add(int code, ServiceHandler handler) { handlers_[code] = handler; }
    ServiceHandler Find(int code) const;

private:
    std::map<int, ServiceHandler> handlers_;
};

class ServicePeer {
public:
    ServicePeer(Store& store, const SandboxOptions& options, PacketOutbox& outbox);

    // Runs on the network thread. A handler that throws is logged; the peer goes on.
    void Receive(std::uint32_t senderId, std::uint16_t senderSub, std::string_view packet);
    // Network thread: a session of the ID has logged in; results waiting for it go out.
    void LoggedIn(std::uint32_t id);

    // For the web pages, on the network thread. Store errors are thrown.
    PayOutcome Pay(const std::string& number, const std::string& token);
    std::optional<Order> FindOrder(const std::string& number, const std::string& token);
    std::vector<SmsRecord> SmsOutbox();
    const SandboxOptions& Options() const { return options_; }

private:
    Store& store_;
    const SandboxOptions& options_;
    PacketOutbox& outbox_;
    ServiceTable table_;
};

// A response packet: the code and the fields in the order given.
std::string BuildResponse(int code, std::initializer_list<std::pair<int, std::string_view>> fields);
