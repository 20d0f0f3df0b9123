// Reading four items at once, one in each 128-bit lane of a vector.
#pragma once

#include "LaneLayout.h"
#include "WideVectors.h"
#include "adr/Adr.h"

#include <algorithm>

namespace adrlib::wide {

inline constexpr int GroupSize = 4; // items per vector
// Per pair of lane bytes, the weights of its two digits: 10 and 1.
inline constexpr Table PairWeights = MakeTable([](int i) { return i % 2 == 0 ? 10 : 1; });

// Per lane byte: its place in the lane, and the item of the group the lane holds.
inline constexpr Table LaneBytes = MakeTable([](int i) { return i % LaneSize; });
inline constexpr Table LaneItems = MakeTable([](int i) { return i / LaneSize; });
// In a group's shape, the lengths are bytes 0..3 and the first-mark offsets bytes 4..7.
inline constexpr Table StopItems = MakeTable([](int i) { return GroupSize + i / LaneSize; });
// Which item byte a lane byte takes, counted from the first mark for the ID bytes and from
// the item end for the sub-number bytes.
inline constexpr Table LaneOffsets = MakeTable([](int i) {
    const int j = i % LaneSize;
    return j < IdSlots ? j - IdSlots : j - LaneSize;
});
inline constexpr std::uint64_t SubNumberBytes = 0xFC00FC00FC00FC00ULL; // lane bytes 10..15
// Record k of a group from lane k, which holds the ID in bytes 0..3 and the sub-number in
// bytes 8..9, and from the kind of item k in a second table. The reserved byte comes from
// lane byte 4, which is zero: a record is stored only when its ID is in range.
inline constexpr Table RecordBytes = MakeTable([](int i) {
    const int k = i / 8 % GroupSize;
    constexpr int Picks[8] = {0, 4, 8, 9, 0, 1, 2, 3};
    return i % 8 == 0 ? 64 + LaneSize * k : LaneSize * k + Picks[i % 8];
});
// Bit 7 of byte b + (127 - n) | b is set exactly when b > n. Per shape byte: the most an item's
// length may be (bytes 0..3) and the most characters before its first mark (bytes 4..7).
inline constexpr std::uint64_t OverShape =
    0x01010101ULL * (127 - AdrMaxItemLength) | 0x01010101ULL * (127 - IdSlots) << 32;
inline constexpr std::uint64_t OverTail = 0x01010101ULL * (127 - (SubSlots + 1));
inline constexpr std::uint64_t ByteSigns = 0x8080808080808080ULL;
// In a vector of 64-bit values, the one of each lane that holds the ID.
inline constexpr std::uint64_t IdQwords = 0x5555555555555555ULL;
inline constexpr std::uint64_t LaneQwords = 0x0101010101010101ULL;

// Whether one of the first count items of a shape goes past the lanes: past 16 characters, 10
// before its first mark or 6 after it. The test works on the shape's bytes in a general
// register, away from the vector units, which the rest of the reading keeps busy. A hash entry
// of a "#" and 10 digits counts as past the lanes, too.
ADR_WIDE_INLINE bool PastLanes(__m128i shape, unsigned count) {
    const auto bytes = static_cast<std::uint64_t>(_mm_cvtsi128_si64(shape));
    // Length less first-mark offset, per item. No mark lies past its item's end, so only the
    // bytes of items past count, which lie above the others, may borrow.
    const std::uint64_t tails = (bytes - (bytes >> 32)) & 0xFFFFFFFFULL;
    const std::uint64_t over =
        ((bytes + OverShape) | bytes | (tails + OverTail) | tails) & ByteSigns;
    const std::uint64_t items = _bzhi_u32(~0U, 8 * count);
    return (over & (items | items << 32)) != 0;
}

// Reads count items (1 to 4) from text, which holds item i from byte 16 i on, and from shape,
// which holds their lengths in bytes 0..3 and the offsets of their first marks in bytes 4..7
// (both at most 255); stores their records at out. False, with nothing stored, when one of the
// items is not for the lanes.
ADR_WIDE_INLINE bool ReadLanes(__m512i text, __m128i shape, unsigned count, TAdrRecord* out) {
    const __m512i shapes = _mm512_zextsi128_si512(shape);
    const __m512i end = _mm512_permutexvar_epi8(Load(LaneItems), shapes);
    const __m512i first = _mm512_shuffle_epi8(text, _mm512_setzero_si512());
    const __mmask64 hashEntries = _mm512_cmpeq_epi8_mask(first, Bytes<'#'>());
    const __m512i kinds = _mm512_maskz_mov_epi8(~hashEntries, Bytes<AdrKindId>());
    // A hash entry takes its end as its stop, so that a full stop in it reads as a non-digit.
    const __m512i stop =
        _mm512_mask_mov_epi8(_mm512_permutexvar_epi8(Load(StopItems), shapes), hashEntries, end);

    // The lanes' digits: the ID bytes before the stop and after the "#" of a hash entry, the
    // sub-number bytes after the stop.
    const __m512i source = _mm512_mask_add_epi8(_mm512_add_epi8(stop, Load(LaneOffsets)),
                                                SubNumberBytes, end, Load(LaneOffsets));
    const __m512i lowest =
        _mm512_mask_add_epi8(_mm512_sub_epi8(Bytes<1>(), kinds), SubNumberBytes, stop, Bytes<1>());
    const __mmask64 inItem = _mm512_cmpge_epi8_mask(source, lowest);
    const __m512i digits =
        _mm512_maskz_shuffle_epi8(inItem, _mm512_sub_epi8(text, Bytes<'0'>()), source);
    const __mmask64 nonDigits = _mm512_mask_cmpgt_epu8_mask(inItem, digits, Bytes<9>());

    // The digits weighed as the lane layout says; then qword 0 = c0 * 100 + c1 = the ID and
    // qword 1 = c3.
    const __m512i pairs = _mm512_maddubs_epi16(digits, Load(PairWeights));
    const __m512i id = _mm512_madd_epi16(pairs, Words(IdWeights.words));
    const __m512i sub = _mm512_madd_epi16(pairs, Words(SubWeights.words));
    const __m512i packed =
        _mm512_madd_epi16(_mm512_packus_epi32(id, sub), Words(PackedWeights.words));
    const __m512i values = _mm512_add_epi64(
        _mm512_mul_epu32(packed, Opaque(_mm512_set1_epi64(100))), _mm512_srli_epi64(packed, 32));

    const __m512i limits =
        Opaque(_mm512_broadcast_i32x4(_mm_set_epi64x(AdrMaxSubNumber, AdrMaxId)));
    const __mmask8 inRange = _mm512_cmple_epu64_mask(values, limits);
    const __m512i records = _mm512_permutex2var_epi8(values, Load(RecordBytes), kinds);
    // ID 0 is refused for an ID entry only; an empty item reads as one.
    const std::uint64_t zeroIds =
        ~_mm512_test_epi64_mask(values, values) & _pext_u64(~hashEntries, LaneQwords) & IdQwords;
    const std::uint64_t laneBytes = _bzhi_u64(~0ULL, LaneSize * count);
    const std::uint32_t laneValues = _bzhi_u32(0xFF, 2 * count);
    if (PastLanes(shape, count) || (nonDigits & laneBytes) != 0 ||
        ((~inRange | zeroIds) & laneValues) != 0) {
        return false;
    }
    // Masked stores are slow on some CPUs; a short group goes through a buffer instead, since
    // nothing may be written past its last record.
    const __m256i four = _mm512_castsi512_si256(records);
    if (count == GroupSize) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), four);
    } else {
        alignas(32) TAdrRecord buffer[GroupSize];
        _mm256_store_si256(reinterpret_cast<__m256i*>(buffer), four);
        std::copy_n(buffer, count, out);
    }
    return true;
}

} // namespace adrlib::wide
