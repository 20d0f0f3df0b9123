// The frame reader and the body readers over arbitrary bytes, fed in uneven pieces: no
// crash, no read past a buffer, a frame never above the limit, and every body that reads
// writes back to the same bytes.
#include "wire/FrameReader.h"
#include "wire/Messages.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::string Body(const std::string& frame) {
    return frame.substr(wire::HeaderSize);
}

void CheckFrame(const wire::Frame& frame) {
    using wire::FrameType;
    Check(frame.body.size() <= wire::MaxBodySize);
    std::string out;
    switch (frame.type) {
    case FrameType::Challenge:
        if (const auto nonce = wire::ReadChallenge(frame.body)) {
            wire::AppendChallenge(out, *nonce);
        }
        break;
    case FrameType::Login:
        if (const auto login = wire::ReadLogin(frame.body)) {
            wire::AppendLogin(out, *login);
        }
        break;
    case FrameType::LoginOk:
        if (const auto sub = wire::ReadLoginOk(frame.body)) {
            wire::AppendLoginOk(out, *sub);
        }
        break;
    case FrameType::Send:
        if (const auto send = wire::ReadSend(frame.body)) {
            wire::AppendSend(out, *send);
        }
        break;
    case FrameType::Deliver:
        if (const auto deliver = wire::ReadDeliver(frame.body)) {
            wire::AppendDeliver(out, *deliver);
        }
        break;
    case FrameType::Ack:
        if (const auto seq = wire::ReadAck(frame.body)) {
            wire::AppendAck(out, *seq);
        }
        break;
    default:
        return;
    }
    if (!out.empty()) {
        Check(Body(out) == frame.body);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    wire::FrameReader reader;
    // The first byte picks the piece size, so frames arrive split at every position.
    const std::size_t piece = size > 0 ? std::size_t{data[0]} % 16 + 1 : 1;
    std::size_t offset = size > 0 ? 1 : 0;
    bool bad = false;
    while (offset < size && !bad) {
        const std::size_t take = std::min(piece, size - offset);
        reader.Append(bytes + offset, take);
        offset += take;
        wire::Frame frame;
        for (;;) {
            const auto status = reader.Next(frame);
            if (status == wire::FrameReader::Status::Frame) {
                CheckFrame(frame);
                continue;
            }
            bad = status == wire::FrameReader::Status::Bad;
            break;
        }
    }
    return 0;
}
