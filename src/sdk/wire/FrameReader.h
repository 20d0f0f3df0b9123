// Splits a received byte stream into frames, checking version and size limit as soon as a
// header is complete, so a hostile length prefix is refused before any body is buffered.
#pragma once

#include "WireFormat.h"

#include <string>
#include <string_view>

namespace wire {

struct Frame {
    FrameType type{};
    std::string_view body; // valid until the next Append
};

class FrameReader {
public:
    enum class Status { Frame, NeedMore, Bad };

    void Append(const char* data, std::size_t size);
    // The next complete frame; Bad (for good: the stream cannot be resynchronised) on a
    // wrong version or an oversized body.
    Status Next(Frame& frame);
    // True when bytes of an unfinished frame are waiting.
    bool HasPartial() const { return begin_ < buffer_.size(); }

private:
    std::string buffer_;
    std::size_t begin_ = 0;
    bool bad_ = false;
};

} // namespace wire
