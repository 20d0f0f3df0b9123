// The wide reader: AVX-512 (with VBMI and VBMI2).
//
// It reads a list in two passes. The first goes through the text one 64-byte block at a time
// and notes, per item, where it starts and where its first mark is: its first full stop, or
// the comma or text end after it when it has none. The second reads four items per vector,
// one in each 128-bit lane: the ID digits right-aligned in lane bytes 0..9 and the sub-number
// digits in bytes 10..15. Since the second pass needs nothing from the one item before, its
// groups do not wait for each other. A text shorter than a block is noted in registers.
//
// Items of a shape the lanes cannot hold (more than 16 characters, more than 10 before the
// first full stop or 6 after it, as with leading zeros or a hash entry of 10 digits) and every
// faulty item go to ReadItemAt, which also finds the exact error.
#include "ListReaders.h"
#include "WideItemList.h"
#include "WideLanes.h"
#include "WideVectors.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace adrlib {

namespace {

using namespace wide;

// For a group of a short text: its items' lengths to bytes 0..3 of its shape, and the offsets
// of their first marks, from a second table, to bytes 4..7.
constexpr Table ShapeBytes =
    MakeTable([](int i) { return i < GroupSize ? i : 64 + i - GroupSize; });

// Reads count items one at a time, the first starting at text[start], for the exact error.
std::int32_t ReadItemsFrom(const char* text, std::size_t length, std::size_t start, unsigned count,
                           TAdrRecord* out) {
    for (unsigned i = 0; i < count; ++i) {
        std::size_t end = 0;
        const std::int32_t error = ReadItemAt(text, length, start, out[i], end);
        if (error != AdrOk) {
            return error;
        }
        start = end + 1;
    }
    return AdrOk;
}

// Texts of up to a block less two bytes, which leave room for the end mark and the start after
// it, are read in registers.
constexpr std::size_t ShortText = Block - 2;

ADR_WIDE std::int32_t ReadShortText(const char* text, std::size_t length, TAdrRecord* records,
                                    std::int32_t* count) {
    const __m512i bytes = _mm512_maskz_loadu_epi8(_bzhi_u64(~0ULL, length), text);
    const std::uint64_t commas = _mm512_cmpeq_epi8_mask(bytes, Bytes<','>());
    const std::uint64_t ends = text[length - 1] == ',' ? commas : commas | 1ULL << length;
    const std::uint64_t marks = ends | _mm512_cmpeq_epi8_mask(bytes, Bytes<'.'>());
    const std::uint64_t firstMarks = FirstMarks(ends, marks, true);
    const auto items = static_cast<unsigned>(__builtin_popcountll(ends));

    // Item k in byte k: its start, its length and the offset of its first mark.
    const __m512i starts = _mm512_maskz_compress_epi8(ends << 1 | 1, Load(Positions));
    const __m512i lengths =
        _mm512_sub_epi8(_mm512_maskz_compress_epi8(ends, Load(Positions)), starts);
    const __m512i stopOffsets =
        _mm512_sub_epi8(_mm512_maskz_compress_epi8(firstMarks, Load(Positions)), starts);
    __m512i group = _mm512_setzero_si512(); // k in every byte
    for (unsigned k = 0; k < items; k += GroupSize) {
        const __m128i shape = _mm512_castsi512_si128(_mm512_permutex2var_epi8(
            lengths, _mm512_add_epi8(Load(ShapeBytes), group), stopOffsets));
        const __m512i laneStarts =
            _mm512_permutexvar_epi8(_mm512_add_epi8(Load(LaneItems), group), starts);
        const __m512i lanes =
            _mm512_permutexvar_epi8(_mm512_add_epi8(laneStarts, Load(LaneBytes)), bytes);
        const unsigned size = std::min(static_cast<unsigned>(GroupSize), items - k);
        if (!ReadLanes(lanes, shape, size, records + k)) {
            alignas(64) std::array<unsigned char, Block> startBytes;
            _mm512_store_si512(startBytes.data(), starts);
            const std::int32_t error =
                ReadItemsFrom(text, length, startBytes[k], size, records + k);
            if (error != AdrOk) {
                return error;
            }
        }
        group = _mm512_add_epi8(group, Bytes<GroupSize>());
    }
    *count = static_cast<std::int32_t>(items);
    return AdrOk;
}

// The shape of the group of four items whose starts and ends are starts[0..4] and whose
// first marks are stops[0..3]: their lengths in bytes 0..3 and first-mark offsets in bytes
// 4..7, saturated at 255.
ADR_WIDE_INLINE __m128i GroupShape(const std::int32_t* itemStarts, const unsigned char* stops) {
    const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(itemStarts));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(itemStarts + 1));
    std::uint32_t stopBytes = 0;
    std::memcpy(&stopBytes, stops, sizeof stopBytes);
    const __m128i lengths = _mm_sub_epi32(_mm_sub_epi32(next, starts), _mm_set1_epi32(1));
    const __m128i stopOffsets = _mm_and_si128(
        _mm_sub_epi32(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(stopBytes))), starts),
        _mm_set1_epi32(0xFF));
    return _mm_packus_epi16(_mm_packus_epi32(lengths, stopOffsets), _mm_setzero_si128());
}

ADR_WIDE_INLINE __m512i Lanes(__m128i a, __m128i b, __m128i c, __m128i d) {
    __m512i lanes = _mm512_castsi128_si512(a);
    lanes = _mm512_inserti32x4(lanes, b, 1);
    lanes = _mm512_inserti32x4(lanes, c, 2);
    return _mm512_inserti32x4(lanes, d, 3);
}

// Four items whose lanes lie within the text.
ADR_WIDE_INLINE bool ReadGroup(const char* text, const std::int32_t* starts,
                               const unsigned char* stops, TAdrRecord* out) {
    const __m128i shape = GroupShape(starts, stops);
    const __m512i lanes =
        Lanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + starts[0])),
              _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + starts[1])),
              _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + starts[2])),
              _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + starts[3])));
    return ReadLanes(lanes, shape, GroupSize, out);
}

// The 16 bytes at text[start], zero past the end of the text; none at all from start = length.
ADR_WIDE_INLINE __m128i LaneNearEnd(const char* text, std::size_t length, std::int32_t start) {
    const auto at = std::min(static_cast<std::size_t>(start), length);
    const auto rest = static_cast<unsigned>(std::min<std::size_t>(length - at, LaneSize));
    return _mm_maskz_loadu_epi8(static_cast<__mmask16>(_bzhi_u32(0xFFFF, rest)), text + at);
}

// count items (1 to 4) from item k on, near the end of the text.
ADR_WIDE_INLINE bool ReadGroupNearEnd(const char* text, std::size_t length, const ItemList& list,
                                      int k, unsigned count, TAdrRecord* out) {
    // Lanes past the last item start at the text end and stay empty.
    std::array<std::int32_t, GroupSize + 1> starts;
    for (unsigned i = 0; i <= GroupSize; ++i) {
        starts[i] = i <= count ? list.starts[k + i] : static_cast<std::int32_t>(length);
    }
    std::array<unsigned char, GroupSize> stops{};
    std::copy_n(list.stops.data() + k, count, stops.data());
    const __m128i shape = GroupShape(starts.data(), stops.data());
    const __m512i lanes =
        Lanes(LaneNearEnd(text, length, starts[0]), LaneNearEnd(text, length, starts[1]),
              LaneNearEnd(text, length, starts[2]), LaneNearEnd(text, length, starts[3]));
    return ReadLanes(lanes, shape, count, out);
}

ADR_WIDE std::int32_t ReadListedText(const char* text, std::size_t length, TAdrRecord* records,
                                     std::int32_t* count) {
    ItemList list;
    ListItems(text, length, list);
    const int items = std::min(list.items, static_cast<int>(AdrMaxItems));
    const auto readOneByOne = [&](int k, unsigned size) {
        return ReadItemsFrom(text, length, static_cast<std::size_t>(list.starts[k]), size,
                             records + k);
    };
    int k = 0;
    for (; k + GroupSize <= items &&
           static_cast<std::size_t>(list.starts[k + GroupSize - 1]) + LaneSize <= length;
         k += GroupSize) {
        if (!ReadGroup(text, list.starts.data() + k, list.stops.data() + k, records + k)) {
            if (const std::int32_t error = readOneByOne(k, GroupSize); error != AdrOk) {
                return error;
            }
        }
    }
    for (; k < items; k += GroupSize) {
        const unsigned size = static_cast<unsigned>(std::min(GroupSize, items - k));
        if (!ReadGroupNearEnd(text, length, list, k, size, records + k)) {
            if (const std::int32_t error = readOneByOne(k, size); error != AdrOk) {
                return error;
            }
        }
    }
    if (list.items > AdrMaxItems) {
        return AdrTooManyItems;
    }
    *count = items;
    return AdrOk;
}

} // namespace

bool WideReaderUsable() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
           __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt");
}

// A plain entry point, so that no caller is built for AVX-512.
std::int32_t ReadItemsWide(const char* text, std::size_t length, TAdrRecord* records,
                           std::int32_t* count) {
    return length <= ShortText ? ReadShortText(text, length, records, count)
                               : ReadListedText(text, length, records, count);
}

} // namespace adrlib
