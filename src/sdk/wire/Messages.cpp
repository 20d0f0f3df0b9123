/*
 * Encodes and decodes frames; all numbers are big-endian, after a header of version, type and a
 * 4-byte body length. Send carries seq, receiver and packet; Deliver carries kind, sender,
 * sub-number and packet; Login carries ID and MAC; LoginOk carries a sub-number; Ack carries a
 * sequence number; Challenge carries the nonce. Each Read function checks the body size first, so
 * Cursor reads without bounds checks. Packet views point into the body they came from.
 */
#include "Messages.h"

#include <algorithm>

namespace wire {

namespace {

void PutU8(std::string& out, std::uint8_t value) {
    out.push_back(static_cast<char>(value));
}

void PutU16(std::string& out, std::uint16_t value) {
    PutU8(out, static_cast<std::uint8_t>(value >> 8));
    PutU8(out, static_cast<std::uint8_t>(value));
}

// Example: 0x01020304 becomes the bytes 01 02 03 04.
void PutU32(std::string& out, std::uint32_t value) {
    PutU16(out, static_cast<std::uint16_t>(value >> 16));
    PutU16(out, static_cast<std::uint16_t>(value));
}

// The header is 6 bytes: version, type, then the body size as a 32-bit big-endian number.
void PutHeader(std::string& out, FrameType type, std::size_t bodySize) {
    PutU8(out, Version);
    PutU8(out, static_cast<std::uint8_t>(type));
    PutU32(out, static_cast<std::uint32_t>(bodySize));
}

// Reads big-endian numbers from the front of a body; the callers check sizes first.
class Cursor {
public:
    explicit Cursor(std::string_view body) : rest_(body) {}
    std::uint8_t U8() {
        const auto value = static_cast<std::uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return value;
    }
    std::uint16_t U16() {
        // The high byte is read in its own statement because the order of two U8() calls within
        // one expression is unspecified; U32 does the same with U16.
        const std::uint16_t high = U8();
        return static_cast<std::uint16_t>((high << 8) | U8());
    }
    std::uint32_t U32() {
        const std::uint32_t high = U16();
        return (high << 16) | U16();
    }
    template <std::size_t N> std::array<std::uint8_t, N> Bytes() {
        std::array<std::uint8_t, N> bytes{};
        std::copy_n(rest_.begin(), N, bytes.begin());
        rest_.remove_prefix(N);
        return bytes;
    }
    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

// seq and receiver, 4 bytes each.
constexpr std::size_t SendPrefix = 8;
// kind 1 byte, sender 4 bytes, sub-number 2 bytes.
constexpr std::size_t DeliverPrefix = 7;

} // namespace

void AppendEmptyFrame(std::string& out, FrameType type) {
    PutHeader(out, type, 0);
}

void AppendChallenge(std::string& out, const Nonce& nonce) {
    PutHeader(out, FrameType::Challenge, nonce.size());
    out.append(reinterpret_cast<const char*>(nonce.data()), nonce.size());
}

void AppendLogin(std::string& out, const LoginMsg& login) {
    PutHeader(out, FrameType::Login, 4 + login.mac.size());
    PutU32(out, login.id);
    out.append(reinterpret_cast<const char*>(login.mac.data()), login.mac.size());
}

void AppendLoginOk(std::string& out, std::uint16_t sub) {
    PutHeader(out, FrameType::LoginOk, 2);
    PutU16(out, sub);
}

void AppendSend(std::string& out, const SendMsg& send) {
    PutHeader(out, FrameType::Send, SendPrefix + send.packet.size());
    PutU32(out, send.seq);
    PutU32(out, send.receiver);
    out.append(send.packet);
}

void AppendDeliver(std::string& out, const DeliverMsg& deliver) {
    PutHeader(out, FrameType::Deliver, DeliverPrefix + deliver.packet.size());
    PutU8(out, deliver.kind);
    PutU32(out, deliver.sender);
    PutU16(out, deliver.senderSub);
    out.append(deliver.packet);
}

void AppendAck(std::string& out, std::uint32_t seq) {
    PutHeader(out, FrameType::Ack, 4);
    PutU32(out, seq);
}

std::optional<Nonce> ReadChallenge(std::string_view body) {
    // Fixed bodies need their exact size: a body one byte longer or shorter is malformed, not read
    // as truncated or padded.
    if (body.size() != NonceSize) {
        return std::nullopt;
    }
    return Cursor(body).Bytes<NonceSize>();
}

std::optional<LoginMsg> ReadLogin(std::string_view body) {
    if (body.size() != 4 + MacSize) {
        return std::nullopt;
    }
    Cursor cursor(body);
    LoginMsg login;
    login.id = cursor.U32();
    login.mac = cursor.Bytes<MacSize>();
    return login;
}

std::optional<std::uint16_t> ReadLoginOk(std::string_view body) {
    if (body.size() != 2) {
        return std::nullopt;
    }
    return Cursor(body).U16();
}

std::optional<SendMsg> ReadSend(std::string_view body) {
    // The size is known to be at least SendPrefix before the subtraction, so it cannot wrap. An
    // 8-byte body is a Send with an empty packet.
    if (body.size() < SendPrefix || body.size() - SendPrefix > MaxPacketSize) {
        return std::nullopt;
    }
    Cursor cursor(body);
    SendMsg send;
    send.seq = cursor.U32();
    send.receiver = cursor.U32();
    send.packet = cursor.Rest();
    return send;
}

std::optional<DeliverMsg> ReadDeliver(std::string_view body) {
    // The same shape as ReadSend: a 7-byte prefix, then a packet of up to MaxPacketSize bytes.
    if (body.size() < DeliverPrefix || body.size() - DeliverPrefix > MaxPacketSize) {
        return std::nullopt;
    }
    Cursor cursor(body);
    DeliverMsg deliver;
    deliver.kind = cursor.U8();
    deliver.sender = cursor.U32();
    deliver.senderSub = cursor.U16();
    deliver.packet = cursor.Rest();
    return deliver;
}

std::optional<std::uint32_t> ReadAck(std::string_view body) {
    if (body.size() != 4) {
        return std::nullopt;
    }
    return Cursor(body).U32();
}

} // namespace wire
