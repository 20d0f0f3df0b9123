#include "TextCheck.h"

#include <cstdint>
#include <cstring>

namespace adrlib {

namespace {

bool IsAllowed(unsigned char c) {
    return static_cast<unsigned char>(c - '0') <= 9 || c == ',' || c == '.' || c == '#';
}

using Bytes = unsigned char __attribute__((vector_size(16)));
using SignedBytes = signed char __attribute__((vector_size(16)));

// All ones in the lanes that hold an allowed character. Adding 0x50 maps "0".."9" onto the
// 10 lowest signed values, and "," | 2 is ".".
Bytes AllowedLanes(Bytes v) {
    const auto digit = reinterpret_cast<SignedBytes>(v + 0x50) < -118;
    const auto commaOrStop = (v | 2) == '.';
    const auto hash = v == '#';
    return reinterpret_cast<Bytes>(digit | commaOrStop | hash);
}

Bytes LoadBytes(const char* p) {
    Bytes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

} // namespace

// Thirty-two bytes per step; the length limit keeps this under 2,500 steps.
bool HasBadCharacter(const char* text, std::size_t length) {
    Bytes first = ~Bytes{};
    Bytes second = ~Bytes{};
    std::size_t i = 0;
    for (; i + 2 * sizeof(Bytes) <= length; i += 2 * sizeof(Bytes)) {
        first &= AllowedLanes(LoadBytes(text + i));
        second &= AllowedLanes(LoadBytes(text + i + sizeof(Bytes)));
    }
    std::uint64_t halves[2];
    const Bytes all = first & second;
    std::memcpy(halves, &all, sizeof halves);
    bool bad = (halves[0] & halves[1]) != ~std::uint64_t{0};
    for (; i < length; ++i) {
        bad |= !IsAllowed(static_cast<unsigned char>(text[i]));
    }
    return bad;
}

} // namespace adrlib
