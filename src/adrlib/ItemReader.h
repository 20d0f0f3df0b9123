// Reads one item of a checked receiver list into its record, without a loop over the item's
// characters. Inline, so that the item loop keeps its state in registers.
#pragma once

#include "adr/Adr.h"

#include <cstdint>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are stored little-endian");

namespace adrlib {

constexpr std::uint64_t MaxId = AdrMaxId;
constexpr std::uint64_t MaxSubNumber = AdrMaxSubNumber;

// In checked text only digits have bit 4 set (",", ".", "#" and zero bytes do not).
constexpr std::uint64_t DigitBits = 0x1010101010101010;
constexpr std::uint64_t LowNibbles = 0x0F0F0F0F0F0F0F0F;

[[gnu::always_inline]] inline std::uint64_t Load64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Bit i set when byte i of the 8 bytes in v is not a digit.
[[gnu::always_inline]] inline unsigned NonDigitBits(std::uint64_t v) {
    constexpr std::uint64_t Gather = 0x0102040810204080; // moves bit 8i to bit 56 + i
    return static_cast<unsigned>((((~v & DigitBits) >> 4) * Gather) >> 56);
}

// Value of 8 digit values (0 to 9) in memory order, the first the most significant.
[[gnu::always_inline]] inline std::uint64_t EightDigits(std::uint64_t v) {
    v = v * 10 + (v >> 8);
    return (((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
            (((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
           32;
}

// The last count (1 to 8) bytes of 8.
[[gnu::always_inline]] inline std::uint64_t LastBytes(unsigned count) {
    return ~std::uint64_t{0} << (64 - 8 * count);
}

// Value of the count (0 to 16) digits that end just before q; q[-16..0) must be readable.
// Reading up to the digits' end needs no shift: the bytes before them are masked off.
[[gnu::always_inline]] inline std::uint64_t DigitsBefore(const char* q, unsigned count) {
    if (count == 0) {
        return 0;
    }
    if (count <= 8) {
        return EightDigits(Load64(q - 8) & LowNibbles & LastBytes(count));
    }
    return EightDigits(Load64(q - 16) & LowNibbles & LastBytes(count - 8)) * 100000000 +
           EightDigits(Load64(q - 8) & LowNibbles);
}

// Reads the item of length (1 to 16) checked characters at p, whatever its shape, and gives
// the exact error of a faulty one; p[-8..16) must be readable. Any item up to 16 digits long
// fits in 64 bits, so no value wraps around.
[[gnu::always_inline]] inline std::int32_t ReadItemInWords(const char* p, unsigned length,
                                                           TAdrRecord& record) {
    const unsigned nonDigits =
        (NonDigitBits(Load64(p)) | NonDigitBits(Load64(p + 8)) << 8) & ((1U << length) - 1);
    if (p[0] == '#') {
        const std::uint64_t number = DigitsBefore(p + length, length - 1);
        if (nonDigits != 1 || number > MaxId) {
            return AdrBadHashEntry;
        }
        record = TAdrRecord{AdrKindHash, 0, 0, static_cast<std::uint32_t>(number)};
        return AdrOk;
    }
    unsigned idDigits = length;
    if (nonDigits != 0) {
        // Only "ID.sub-number" has a non-digit: one full stop, not at the start.
        idDigits = static_cast<unsigned>(__builtin_ctz(nonDigits));
        if ((nonDigits & (nonDigits - 1)) != 0 || idDigits == 0 || p[idDigits] != '.') {
            return AdrBadIdEntry;
        }
    }
    const std::uint64_t id = DigitsBefore(p + idDigits, idDigits);
    const std::uint64_t subNumber =
        idDigits < length ? DigitsBefore(p + length, length - idDigits - 1) : 0;
    if (id > MaxId || subNumber > MaxSubNumber) {
        return AdrBadIdEntry;
    }
    if (id == 0) {
        return AdrZeroId;
    }
    record = TAdrRecord{AdrKindId, 0, static_cast<std::uint16_t>(subNumber),
                        static_cast<std::uint32_t>(id)};
    return AdrOk;
}

} // namespace adrlib
