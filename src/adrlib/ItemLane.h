// Reads one item of a checked receiver list in a 128-bit lane, with SSE2 alone: the common
// items, with at most 10 characters before the first full stop (or the end) and at most 6
// after it. Every other item, and every faulty one, is left to the general item reader, which
// also finds the exact error.
#pragma once

#include "ItemReader.h"
#include "LaneLayout.h"
#include "adr/Adr.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>

namespace adrlib {

// Read at offset n (0 to 16), the 16 bytes keep the low nibbles of their last n bytes.
alignas(16) inline constexpr unsigned char LastNibbles[2 * LaneSize] = {
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
    0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};

[[gnu::always_inline]] inline __m128i Load128(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

// Bit i set when byte i matches.
[[gnu::always_inline]] inline unsigned ByteBits(__m128i matches) {
    return static_cast<unsigned>(_mm_movemask_epi8(matches));
}

// Reads the item of length (1 to 16) checked characters at p into record when it is good and
// fits the lane; false, with record untouched, otherwise. p[-16..16) must be readable.
[[gnu::always_inline]] inline bool ReadItemInLane(const char* p, unsigned length,
                                                  TAdrRecord& record) {
    const __m128i text = Load128(p);
    const unsigned inItem = (1U << length) - 1;
    // In checked text the only characters of an item below "0" are "#" and ".".
    const unsigned nonDigits = ByteBits(_mm_cmplt_epi8(text, _mm_set1_epi8('0'))) & inItem;
    const unsigned stops = ByteBits(_mm_cmpeq_epi8(text, _mm_set1_epi8('.'))) & inItem;
    const bool hash = p[0] == '#';
    // The ID digits end at the first full stop of an ID entry and at the end of a hash entry.
    const unsigned stop =
        hash ? length : static_cast<unsigned>(__builtin_ctz(stops | 1U << length));
    const unsigned idDigits = stop - (hash ? 1 : 0);
    const unsigned subDigits = stop < length ? length - stop - 1 : 0;
    // A hash entry has its "#" as its only non-digit, an ID entry at most one full stop. One
    // without ID digits reads as ID 0, which is refused below.
    const bool wellFormed = nonDigits == (hash ? 1U : stops) && (stops & (stops - 1)) == 0;
    if (!wellFormed || stop > IdSlots || subDigits > SubSlots) {
        return false;
    }

    // The ID digits from the 10 bytes before the stop, the sub-number digits from the 6 before
    // the item's end; both loads stay within p[-16..16).
    const __m128i idBytes = _mm_and_si128(
        _mm_and_si128(Load128(p + stop - IdSlots), Load128(LastNibbles + SubSlots + idDigits)),
        _mm_setr_epi16(-1, -1, -1, -1, -1, 0, 0, 0));
    const __m128i subBytes =
        _mm_and_si128(Load128(p + length - LaneSize), Load128(LastNibbles + subDigits));
    const __m128i digits = _mm_or_si128(idBytes, subBytes);

    // The digits weighed as the lane layout says, the pairs from words of 10 and 1.
    const __m128i zero = _mm_setzero_si128();
    const __m128i tens = _mm_set1_epi32(0x0001000A);
    const __m128i pairs = _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), tens),
                                          _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), tens));
    const __m128i id = _mm_madd_epi16(pairs, Load128(IdWeights.words));
    const __m128i sub = _mm_madd_epi16(pairs, Load128(SubWeights.words));
    const __m128i values = _mm_madd_epi16(_mm_packs_epi32(id, sub), Load128(PackedWeights.words));
    const auto idParts = static_cast<std::uint64_t>(_mm_cvtsi128_si64(values));
    const std::uint64_t idValue = (idParts & 0xFFFFFFFF) * 100 + (idParts >> 32);
    const auto subValue = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(values, 12)));
    if (idValue > MaxId || subValue > MaxSubNumber || (idValue == 0 && !hash)) {
        return false;
    }
    const std::uint64_t bytes = std::uint64_t{hash ? AdrKindHash : AdrKindId} |
                                std::uint64_t{subValue} << 16 | idValue << 32;
    std::memcpy(&record, &bytes, sizeof record);
    return true;
}

} // namespace adrlib

#endif
