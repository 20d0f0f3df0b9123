// The wire between the SDK and the cloud server. Every frame is a 6-byte header (version,
// frame type, body length as 32-bit big-endian) followed by the body. A frame with another
// version or a body above MaxBodySize is a protocol error that ends the connection.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace wire {

inline constexpr std::uint8_t Version = 1;
inline constexpr std::size_t HeaderSize = 6;
// The largest packet that one frame carries.
inline constexpr std::size_t MaxPacketSize = std::size_t{1} << 20;
// Room for the packet and the largest per-frame prefix (a delivery's 7 bytes).
inline constexpr std::size_t MaxBodySize = MaxPacketSize + 16;

inline constexpr std::size_t NonceSize = 32;
inline constexpr std::size_t MacSize = 32;
using Nonce = std::array<std::uint8_t, NonceSize>;
using Mac = std::array<std::uint8_t, MacSize>;

// The service peer's ID; it never logs in, the cloud answers for it.
inline constexpr std::uint32_t ServicePeerId = 8100;
// Login IDs run from 1 to this.
inline constexpr std::uint32_t MaxLoginId = 2147483646;
inline constexpr std::size_t MaxKeySize = 8;

enum class FrameType : std::uint8_t {
    Challenge = 0x01,    // cloud -> SDK: fresh nonce, first frame of every connection
    Login = 0x02,        // SDK -> cloud: ID and the HMAC of the nonce under the key
    LoginOk = 0x03,      // cloud -> SDK: logged in; the session's sub-number
    LoginRefused = 0x04, // cloud -> SDK: unknown ID or wrong key; the cloud then closes
    Send = 0x10,         // SDK -> cloud: sequence number, receiver ID, packet
    Deliver = 0x11,      // cloud -> SDK: kind, sender ID, sender sub-number, packet
    Ack = 0x12,          // cloud -> SDK: the sequence number of a packet the cloud took
    Ping = 0x20,         // SDK -> cloud heartbeat
    Pong = 0x21,         // cloud -> SDK answer to a ping
};

} // namespace wire
