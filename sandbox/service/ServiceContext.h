// What a request handler of the service peer works with: the store, the sandbox's options,
// who sent the request, and a way to answer it or to send to another ID.
#pragma once

#include "PacketOutbox.h"

#include <string>

class Store;
struct SandboxOptions;

struct ServiceContext {
    Store& store;
    const SandboxOptions& options;
    PacketOutbox& outbox;
    std::uint32_t senderId;
    std::uint16_t senderSub;

    // To the session that sent the request.
    void Reply(std::string_view packet) const {
        outbox.SendFromService(senderId, senderSub, packet);
    }
    // To every session logged in with the ID.
    void SendTo(std::uint32_t id, std::string_view packet) const {
        outbox.SendFromService(id, std::nullopt, packet);
    }
};

// fields: the request's field list (between command code and trailer).
using ServiceHandler = void (*)(ServiceContext& context, std::string_view fields);
