// Finds the commas of a checked receiver list in order, 64 bytes of text at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace adrlib {

constexpr std::size_t BlockSize = 64;

// Bit i set when p[i] is a comma, for the 64 bytes at p.
[[gnu::always_inline]] inline std::uint64_t CommaBits(const char* p) {
    std::uint64_t bits = 0;
#if defined(__SSE2__)
    const __m128i comma = _mm_set1_epi8(',');
    for (std::size_t i = 0; i < BlockSize; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        bits |=
            std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, comma)))}
            << i;
    }
#else
    for (std::size_t i = 0; i < BlockSize; ++i) {
        bits |= std::uint64_t{p[i] == ','} << i;
    }
#endif
    return bits;
}

// Hands out the commas of the text in order. Finding the next item end costs a bit scan
// instead of a walk over the item, so items can be read independently of each other.
class CommaScanner {
public:
    // text[0..readable) may be read, text[0..length) is scanned.
    CommaScanner(const char* text, std::size_t readable, std::size_t length)
        : text_(text), readable_(readable), length_(length) {
        Load();
    }

    // Offset of the next comma, or the text's length when none is left.
    [[gnu::always_inline]] std::size_t Next() {
        while (bits_ == 0) {
            block_ += BlockSize;
            if (block_ >= length_) {
                return length_;
            }
            Load();
        }
        const std::size_t comma = block_ + static_cast<std::size_t>(__builtin_ctzll(bits_));
        bits_ &= bits_ - 1;
        return comma;
    }

private:
    [[gnu::noinline]] void Load() {
        if (readable_ >= block_ + BlockSize) {
            bits_ = CommaBits(text_ + block_);
        } else {
            char tail[BlockSize] = {};
            std::memcpy(tail, text_ + block_, length_ - block_);
            bits_ = CommaBits(tail);
        }
    }

    const char* text_;
    std::size_t readable_;
    std::size_t length_;
    std::size_t block_ = 0;
    std::uint64_t bits_ = 0;
};

} // namespace adrlib
