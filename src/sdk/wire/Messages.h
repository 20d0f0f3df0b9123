// Bodies of the frames: writers append a whole frame (header included) to an output
// buffer, readers check the exact body size and return nothing for a malformed body.
#pragma once

#include "WireFormat.h"

#include <optional>
#include <string>
#include <string_view>

namespace wire {

struct LoginMsg {
    std::uint32_t id = 0;
    Mac mac{};
};

struct SendMsg {
    std::uint32_t seq = 0;
    std::uint32_t receiver = 0;
    std::string_view packet;
};

struct DeliverMsg {
    std::uint8_t kind = 0;
    std::uint32_t sender = 0;
    std::uint16_t senderSub = 0;
    std::string_view packet;
};

// Frames without a body: LoginRefused, Ping, Pong.
void AppendEmptyFrame(std::string& out, FrameType type);
void AppendChallenge(std::string& out, const Nonce& nonce);
void AppendLogin(std::string& out, const LoginMsg& login);
void AppendLoginOk(std::string& out, std::uint16_t sub);
// The packet must not exceed MaxPacketSize.
void AppendSend(std::string& out, const SendMsg& send);
void AppendDeliver(std::string& out, const DeliverMsg& deliver);
void AppendAck(std::string& out, std::uint32_t seq);

std::optional<Nonce> ReadChallenge(std::string_view body);
std::optional<LoginMsg> ReadLogin(std::string_view body);
std::optional<std::uint16_t> ReadLoginOk(std::string_view body);
std::optional<SendMsg> ReadSend(std::string_view body);
std::optional<DeliverMsg> ReadDeliver(std::string_view body);
std::optional<std::uint32_t> ReadAck(std::string_view body);

} // namespace wire
