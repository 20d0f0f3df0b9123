// The wide reader: AVX-512 (with VBMI and VBMI2), one 64-byte block of text at a time.
//
// For each block it lists where the items that end in it start, end and have their full stop,
// one byte per item, and then reads four items per vector, one in each 128-bit lane: the
// ID digits right-aligned in lane bytes 0..9 and the sub-number digits in bytes 10..15.
// Items of a shape the lanes cannot hold (more than 10 ID or 6 sub-number digits, as with
// leading zeros) and every faulty item go to ReadItemAt, which also finds the exact error;
// the rest of that block follows it, and the next block is read wide again.
#include "ListReaders.h"

// GCC 12's AVX-512 headers start some results from a self-initialised "undefined" vector,
// which its own uninitialised-use warning then reports.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <array>

#define ADR_WIDE                                                                                   \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))

namespace adrlib {

namespace {

constexpr std::size_t Block = 64;
constexpr int IdSlots = 10;  // lane bytes 0..9
constexpr int SubSlots = 6;  // lane bytes 10..15
constexpr int LaneSize = 16; // IdSlots + SubSlots

// Constants are read from memory rather than built in registers: they then cost a load
// instead of a vector instruction, and vector instructions are what the reader is short of.
struct alignas(64) Table {
    unsigned char bytes[Block];
};

template <typename Fill> constexpr Table MakeTable(Fill fill) {
    Table table{};
    for (int i = 0; i < static_cast<int>(Block); ++i) {
        table.bytes[i] = static_cast<unsigned char>(fill(i));
    }
    return table;
}

template <int Value> constexpr Table Splat = MakeTable([](int) { return Value; });

// Byte i holds i itself when i is an allowed character and something else otherwise; indexed
// by the low 6 bits of a byte, it gives back that byte exactly when it is allowed (all allowed
// characters lie below 0x40).
constexpr Table CharacterTable = MakeTable([](int i) {
    const bool allowed = (i >= '0' && i <= '9') || i == ',' || i == '.' || i == '#';
    return allowed ? i : i ^ 1;
});
// Positions within a two-block window whose second block is the current one.
constexpr Table WindowOffsets = MakeTable([](int i) { return i + 64; });
// i - 1; for i = 0 it selects byte 63 of the second table of a two-table permutation.
constexpr Table Previous = MakeTable([](int i) { return i == 0 ? 0x7F : i - 1; });
// Per lane k: which item's full stop (0..9) or end (10..15) a lane byte is counted from, for
// the first group of a block ...
constexpr Table LaneItem =
    MakeTable([](int i) { return i / LaneSize + (i % LaneSize < IdSlots ? 0 : 64); });
// ... and how far before it the byte lies.
constexpr Table LaneOffset = MakeTable([](int i) {
    const int j = i % LaneSize;
    return j < IdSlots ? j - IdSlots : j - LaneSize;
});
// Record k of a group from lane k, which holds the ID in bytes 0..3 and the sub-number in
// bytes 8..9, and from the kind of item k in a second table. The reserved byte comes from
// lane byte 4, which is zero: a record is stored only when its ID is in range.
constexpr Table RecordBytes = MakeTable([](int i) {
    const int k = i / 8 % 4;
    constexpr int Picks[8] = {0, 4, 8, 9, 0, 1, 2, 3};
    return i % 8 == 0 ? 64 + k : LaneSize * k + Picks[i % 8];
});
// The kind bytes of RecordBytes, which move on with the group.
constexpr Table KindSlots = MakeTable([](int i) { return i % 8 == 0 ? 0xFF : 0; });
// The kind and the ID of a record.
constexpr long long KindAndIdBits = static_cast<long long>(0xFFFFFFFF000000FFULL);
// Immediates of vpternlog: a | b | c, and a | (b & c).
constexpr int AnyOfThree = 0xFE;
constexpr int FirstOrBoth = 0xF8;

// The empty statement hides where the value came from, so that the compiler keeps it in a
// register or reloads it, instead of building it anew from an immediate inside the loop.
ADR_WIDE inline __m512i Opaque(__m512i v) {
    asm("" : "+v"(v));
    return v;
}

ADR_WIDE inline __m512i Load(const Table& table) {
    return Opaque(_mm512_load_si512(table.bytes));
}

template <int Value> ADR_WIDE inline __m512i Bytes() {
    return Load(Splat<Value>);
}

// Weights of the digit conversion, per 128-bit lane.
ADR_WIDE inline __m512i Words(short w0, short w1, short w2, short w3, short w4, short w5, short w6,
                              short w7) {
    return Opaque(_mm512_broadcast_i32x4(_mm_setr_epi16(w0, w1, w2, w3, w4, w5, w6, w7)));
}

// Blocks lie on 64-byte boundaries of memory, so that no load is split across cache lines;
// the first starts up to 63 bytes before the text.
inline std::ptrdiff_t FirstBlock(const char* text) {
    return -static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(text) % Block);
}

// Which of the 64 bytes at text[at] (-64 < at <= length) lie in text[0..length).
ADR_WIDE inline std::uint64_t InText(std::size_t length, std::ptrdiff_t at) {
    const std::ptrdiff_t left = static_cast<std::ptrdiff_t>(length) - at;
    return (at >= 0 ? ~0ULL : ~0ULL << -at) & (left >= static_cast<std::ptrdiff_t>(Block)
                                                   ? ~0ULL
                                                   : _bzhi_u64(~0ULL, static_cast<unsigned>(left)));
}

// The 64 bytes at text[at] (at <= length), zero outside text[0..length). The masked load
// touches no byte outside the text.
ADR_WIDE inline __m512i LoadBlock(const char* text, std::size_t length, std::ptrdiff_t at) {
    if (at >= 0 && static_cast<std::ptrdiff_t>(length) - at >= static_cast<std::ptrdiff_t>(Block)) {
        return _mm512_load_si512(text + at);
    }
    if (at <= -static_cast<std::ptrdiff_t>(Block)) {
        return _mm512_setzero_si512();
    }
    // The first block starts before the text; its address is formed as a number, since a
    // pointer before an array is not one the language allows.
    const auto address = reinterpret_cast<std::uintptr_t>(text) + static_cast<std::uintptr_t>(at);
    return _mm512_maskz_loadu_epi8(InText(length, at), reinterpret_cast<const void*>(address));
}

// Offset x as a position in the window of block at, clamped to 0 when it lies before the
// window: the item after it is then too long for the lanes anyway.
ADR_WIDE inline __m512i WindowPosition(std::ptrdiff_t x, std::ptrdiff_t at) {
    const std::ptrdiff_t position = x - at + 64;
    return _mm512_set1_epi8(static_cast<char>(position < 0 ? 0 : position));
}

// The items that end in one block, one byte per item, as positions in the window formed by
// the block before and this one.
struct BlockItems {
    __m512i before;   // the previous block's text
    __m512i current;  // this block's text
    __m512i end;      // the comma after the item, or the end of the text
    __m512i stop;     // the full stop, or end when there is none
    __m512i idBefore; // the byte before the first ID or hash-number digit
    __m512i kinds;    // the record's kind: 1 for an ID entry, 0 for a hash entry
};

// Reads count items (1 to 4) of a block, from the one whose index group holds in every byte,
// and stores their records at out. False, with nothing stored, when one of the items
// is not for the lanes.
ADR_WIDE inline bool ReadGroup(const BlockItems& items, __m512i group, unsigned count,
                               TAdrRecord* out) {
    const __m512i select = _mm512_add_epi8(Load(LaneItem), group);
    const __m512i from = _mm512_permutex2var_epi8(items.stop, select, items.end);
    const __m512i bound = _mm512_permutex2var_epi8(items.idBefore, select, items.stop);
    const __m512i source = _mm512_add_epi8(from, Load(LaneOffset));
    const __mmask64 inItem = _mm512_cmpgt_epi8_mask(source, bound);
    const __m512i text =
        _mm512_maskz_permutex2var_epi8(inItem, items.before, source, items.current);
    const __m512i digits = _mm512_maskz_sub_epi8(inItem, text, Bytes<'0'>());
    const __mmask64 nonDigits = _mm512_mask_cmpgt_epu8_mask(inItem, digits, Bytes<9>());

    // Pairs, then the ID as d0 = digits 0-3, d1 = 4-7, d2 = 8-9 and the sub-number as
    // e2 = digits 10-11 times 100, e3 = 12-15; then c0 = d0 d1, c1 = d2, c3 = the sub-number;
    // then qword 0 = c0 * 100 + c1 = the ID and qword 1 = c3.
    const __m512i pairs = _mm512_maddubs_epi16(
        digits, Words(0x010A, 0x010A, 0x010A, 0x010A, 0x010A, 0x010A, 0x010A, 0x010A));
    const __m512i id = _mm512_madd_epi16(pairs, Words(100, 1, 100, 1, 1, 0, 0, 0));
    const __m512i sub = _mm512_madd_epi16(pairs, Words(0, 0, 0, 0, 0, 100, 100, 1));
    const __m512i packed =
        _mm512_madd_epi16(_mm512_packus_epi32(id, sub), Words(10000, 1, 1, 0, 0, 0, 100, 1));
    const __m512i values = _mm512_add_epi64(
        _mm512_mul_epu32(packed, Opaque(_mm512_set1_epi64(100))), _mm512_srli_epi64(packed, 32));

    const __m512i limits =
        Opaque(_mm512_broadcast_i32x4(_mm_set_epi64x(AdrMaxSubNumber, AdrMaxId)));
    const __mmask8 inRange = _mm512_cmple_epu64_mask(values, limits);
    const std::uint64_t laneBytes = _bzhi_u64(~0ULL, 16 * count);
    const unsigned laneQwords = _bzhi_u32(0xFF, 2 * count);
    const __m512i recordIndex =
        _mm512_add_epi8(Load(RecordBytes), _mm512_and_si512(group, Load(KindSlots)));
    const __m512i records = _mm512_permutex2var_epi8(values, recordIndex, items.kinds);
    // ID 0 is refused for an ID entry only; the records hold the kind next to the ID.
    const __mmask8 zeroId =
        _mm512_cmpeq_epi64_mask(_mm512_and_si512(records, Opaque(_mm512_set1_epi64(KindAndIdBits))),
                                Opaque(_mm512_set1_epi64(AdrKindId)));
    if ((nonDigits & laneBytes) != 0 || (~inRange & laneQwords) != 0 ||
        (zeroId & _bzhi_u32(0xFF, count)) != 0) {
        return false;
    }
    // Masked stores are slow on some CPUs; a short group goes through a buffer instead, since
    // nothing may be written past its last record.
    const __m256i four = _mm512_castsi512_si256(records);
    if (count == 4) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), four);
    } else {
        alignas(32) TAdrRecord buffer[4];
        _mm256_store_si256(reinterpret_cast<__m256i*>(buffer), four);
        for (unsigned i = 0; i < count; ++i) {
            out[i] = buffer[i];
        }
    }
    return true;
}

// Non-zero in the bytes of v that are not allowed characters.
ADR_WIDE inline __m512i Disallowed(__m512i v, __m512i table) {
    return _mm512_xor_si512(_mm512_permutexvar_epi8(v, table), v);
}

ADR_WIDE bool HasBadCharacterAvx512(const char* text, std::size_t length) {
    const __m512i table = Load(CharacterTable);
    const auto size = static_cast<std::ptrdiff_t>(length);
    constexpr auto BlockSize = static_cast<std::ptrdiff_t>(Block);
    __m512i found = _mm512_setzero_si512();
    std::ptrdiff_t at = FirstBlock(text);
    // Partial blocks at either end count only their bytes of the text.
    if (at < 0) {
        found = _mm512_maskz_mov_epi8(InText(length, at),
                                      Disallowed(LoadBlock(text, length, at), table));
        at += BlockSize;
    }
    for (; at + BlockSize <= size; at += BlockSize) {
        found = _mm512_or_si512(found, Disallowed(_mm512_load_si512(text + at), table));
    }
    if (at < size) {
        found = _mm512_or_si512(
            found, _mm512_maskz_mov_epi8(InText(length, at),
                                         Disallowed(LoadBlock(text, length, at), table)));
    }
    return _mm512_test_epi64_mask(found, found) != 0;
}

ADR_WIDE std::int32_t ReadItemsAvx512(const char* text, std::size_t length, TAdrRecord* records,
                                      std::int32_t* count) {
    // Every comma ends an item, and so does the end of the text unless a comma closes it.
    const bool closedByComma = text[length - 1] == ',';
    const auto lastEnd = static_cast<std::ptrdiff_t>(closedByComma ? length - 1 : length);
    std::ptrdiff_t done = -1;     // the end of the last item read; -1 before the first
    std::ptrdiff_t lastMark = -1; // the last comma or full stop up to the block read
    std::int32_t n = 0;
    alignas(64) std::array<unsigned char, Block> ends;

    const auto size = static_cast<std::ptrdiff_t>(length);
    const std::ptrdiff_t firstBlock = FirstBlock(text);
    constexpr auto BlockSize = static_cast<std::ptrdiff_t>(Block);
    for (std::ptrdiff_t at = firstBlock; done < lastEnd;) {
        BlockItems items;
        items.current = LoadBlock(text, length, at);
        items.before = at >= BlockSize ? _mm512_load_si512(text + at - BlockSize)
                                       : LoadBlock(text, length, at - BlockSize);
        const std::uint64_t unread = done >= at ? ~0ULL << (done - at + 1) : ~0ULL;
        std::uint64_t endBits = _mm512_cmpeq_epi8_mask(items.current, Bytes<','>());
        if (!closedByComma && size - at < BlockSize) {
            endBits |= 1ULL << (size - at);
        }
        endBits &= unread;
        const std::uint64_t marks =
            (endBits | _mm512_cmpeq_epi8_mask(items.current, Bytes<'.'>())) & unread;
        const std::ptrdiff_t next = at + BlockSize;
        if (endBits == 0) {
            lastMark = marks != 0 ? next - 1 - __builtin_clzll(marks) : lastMark;
            at = next;
            continue;
        }

        // Per item: its end, the mark before that (its full stop, or the previous end when it
        // has none) and the previous end.
        const __m512i positions = Load(WindowOffsets);
        const __m512i previous = Load(Previous);
        items.end = _mm512_maskz_compress_epi8(endBits, positions);
        const __m512i markPositions = _mm512_maskz_compress_epi8(marks, positions);
        const __m512i markBeforeEnd =
            _mm512_maskz_compress_epi8(_pext_u64(endBits, marks), previous);
        const __m512i previousEnd =
            _mm512_permutex2var_epi8(items.end, previous, WindowPosition(done, at));
        const __m512i mark =
            _mm512_permutex2var_epi8(markPositions, markBeforeEnd, WindowPosition(lastMark, at));
        const __mmask64 hasStop = _mm512_cmpneq_epi8_mask(mark, previousEnd);
        items.stop = _mm512_mask_mov_epi8(items.end, hasStop, mark);
        const __m512i start = _mm512_add_epi8(previousEnd, Bytes<1>());
        const __m512i firstChar = _mm512_permutex2var_epi8(items.before, start, items.current);
        items.kinds =
            _mm512_min_epu8(_mm512_xor_si512(firstChar, Bytes<'#'>()), Bytes<AdrKindId>());
        items.idBefore = _mm512_sub_epi8(start, items.kinds);

        // Items for the lanes: up to 16 characters, up to 10 digits before the full stop and 6
        // after it, no full stop in a hash entry. An empty item reads as ID 0, which the lanes
        // refuse. over is how far an item goes past those sizes, zero where it keeps to them;
        // stop ^ end is non-zero where it has a full stop.
        const __m512i over = _mm512_ternarylogic_epi64(
            _mm512_subs_epu8(_mm512_sub_epi8(items.end, previousEnd), Bytes<17>()),
            _mm512_subs_epu8(_mm512_sub_epi8(items.stop, items.idBefore), Bytes<IdSlots + 1>()),
            _mm512_subs_epu8(_mm512_sub_epi8(items.end, items.stop), Bytes<SubSlots + 1>()),
            AnyOfThree);
        const __m512i hashEntries = _mm512_sub_epi8(items.kinds, Bytes<1>()); // 0xFF for "#"
        const __m512i odd = _mm512_ternarylogic_epi64(over, _mm512_xor_si512(items.stop, items.end),
                                                      hashEntries, FirstOrBoth);
        const auto itemCount = static_cast<unsigned>(__builtin_popcountll(endBits));
        const std::uint64_t oddItems = _bzhi_u64(_mm512_test_epi8_mask(odd, odd), itemCount);
        unsigned wide =
            oddItems != 0 ? static_cast<unsigned>(__builtin_ctzll(oddItems)) : itemCount;
        wide = std::min(wide, static_cast<unsigned>(AdrMaxItems - n));

        unsigned read = 0;
        __m512i group = _mm512_setzero_si512();
        while (read < wide) {
            if (!ReadGroup(items, group, std::min(4U, wide - read), records + n + read)) {
                break;
            }
            read += std::min(4U, wide - read);
            group = _mm512_add_epi8(group, Bytes<4>());
        }
        // The next block's carries come from this block's marks alone, not from the items
        // read, so that blocks do not wait for each other.
        if (read == itemCount) {
            n += static_cast<std::int32_t>(itemCount);
            done = next - 1 - __builtin_clzll(endBits);
            lastMark = next - 1 - __builtin_clzll(marks);
            at = next;
            continue;
        }
        if (read > 0) {
            _mm512_store_si512(ends.data(), items.end);
            n += static_cast<std::int32_t>(read);
            done = at - BlockSize + ends[read - 1];
        }

        // The rest of the block one item at a time, up to an item that ends past it.
        do {
            if (n >= AdrMaxItems) {
                return AdrTooManyItems;
            }
            std::size_t end = 0;
            const std::int32_t error =
                ReadItemAt(text, length, static_cast<std::size_t>(done + 1), records[n], end);
            if (error != AdrOk) {
                return error;
            }
            ++n;
            done = static_cast<std::ptrdiff_t>(end);
        } while (done < lastEnd && done < next - 1);
        lastMark = done;
        at = firstBlock + ((done + 1 - firstBlock) & ~(BlockSize - 1));
    }
    *count = n;
    return AdrOk;
}

} // namespace

bool WideReaderUsable() {
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
           __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("bmi2") &&
           __builtin_cpu_supports("popcnt");
}

// Plain entry points, so that nothing outside this file is built for AVX-512.
bool HasBadCharacterWide(const char* text, std::size_t length) {
    return HasBadCharacterAvx512(text, length);
}

std::int32_t ReadItemsWide(const char* text, std::size_t length, TAdrRecord* records,
                           std::int32_t* count) {
    return ReadItemsAvx512(text, length, records, count);
}

} // namespace adrlib
