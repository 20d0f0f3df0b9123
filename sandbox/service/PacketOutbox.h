// Where the service peer's packets leave: the cloud server delivers them to logged-in
// sessions, stamped with the service peer's ID.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class PacketOutbox {
public:
    virtual ~PacketOutbox() = default;
    // To the session with this sub-number, or to every session of the ID when sub is empty;
    // dropped when none is online. Safe from any thread.
    virtual void SendFromService(std::uint32_t receiver, std::optional<std::uint16_t> sub,
                                 std::string_view packet) = 0;
    // Whether a session of the ID is logged in. On the network thread only.
    virtual bool IsOnline(std::uint32_t id) const = 0;
};
