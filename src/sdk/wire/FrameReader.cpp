/*
 * Buffers received bytes and hands out complete frames as views into its own buffer, so bodies are
 * not copied. Append compacts that buffer, which is why a body stays valid only until the next
 * Append.
 */
#include "FrameReader.h"

namespace wire {

void FrameReader::Append(const char* data, std::size_t size) {
    if (begin_ == buffer_.size()) {
        buffer_.clear();
        begin_ = 0;
    } else if (begin_ > buffer_.size() / 2) {
        buffer_.erase(0, begin_);
        begin_ = 0;
    }
    buffer_.append(data, size);
}

FrameReader::Status FrameReader::Next(Frame& frame) {
    if (bad_) {
        return Status::Bad;
    }
    const std::size_t available = buffer_.size() - begin_;
    if (available < HeaderSize) {
        return Status::NeedMore;
    }
    const auto* header = reinterpret_cast<const unsigned char*>(buffer_.data() + begin_);
    // Bytes 2 to 5 hold the body length, big-endian: 00 00 01 02 gives 258.
    const std::size_t length = (std::size_t{header[2]} << 24) | (std::size_t{header[3]} << 16) |
                               (std::size_t{header[4]} << 8) | std::size_t{header[5]};
    if (header[0] != Version || length > MaxBodySize) {
        bad_ = true;
        return Status::Bad;
    }
    if (available < HeaderSize + length) {
        return Status::NeedMore;
    }
    frame.type = static_cast<FrameType>(header[1]);
    frame.body = std::string_view(buffer_).substr(begin_ + HeaderSize, length);
    begin_ += HeaderSize + length;
    return Status::Frame;
}

} // namespace wire
