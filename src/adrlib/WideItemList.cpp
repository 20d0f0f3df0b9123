#include "WideItemList.h"

namespace adrlib::wide {

namespace {

constexpr Table NextPositions = MakeTable([](int i) { return i + 1; });

// The state of the first pass between blocks.
struct Listing {
    ItemList& list;
    __m512i positions;   // low bytes of the positions of the block's bytes
    int commas = 0;      // commas seen so far
    int firstMarks = 0;  // first marks seen so far
    bool seeking = true; // the item in progress has not met its first mark yet
};

// Writes count int32 values (up to 64): at plus the bytes of offsets.
ADR_WIDE_INLINE void StorePositions(std::int32_t* out, __m512i offsets, int count,
                                    std::ptrdiff_t at) {
    const __m512i base = _mm512_set1_epi32(static_cast<int>(at));
    _mm512_storeu_si512(
        out, _mm512_add_epi32(_mm512_cvtepu8_epi32(_mm512_castsi512_si128(offsets)), base));
    // Items of three characters or more have at most 16 commas per block.
    if (count > 16) {
        _mm512_storeu_si512(
            out + 16,
            _mm512_add_epi32(_mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(offsets, 1)), base));
        if (count > 32) {
            _mm512_storeu_si512(
                out + 32, _mm512_add_epi32(
                              _mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(offsets, 2)), base));
            _mm512_storeu_si512(
                out + 48, _mm512_add_epi32(
                              _mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(offsets, 3)), base));
        }
    }
}

ADR_WIDE_INLINE void ListBlock(Listing& listing, __m512i block, std::ptrdiff_t at) {
    const std::uint64_t commas = _mm512_cmpeq_epi8_mask(block, Bytes<','>());
    const std::uint64_t marks = commas | _mm512_cmpeq_epi8_mask(block, Bytes<'.'>());
    const std::uint64_t firstMarks = FirstMarks(commas, marks, listing.seeking);
    // The next block's first mark is a first mark when this block's last mark is a comma.
    if (marks != 0) {
        listing.seeking = (commas >> (63 - __builtin_clzll(marks)) & 1) != 0;
    }
    const int commaCount = __builtin_popcountll(commas);
    if (listing.commas <= AdrMaxItems) {
        StorePositions(listing.list.starts.data() + 1 + listing.commas,
                       _mm512_maskz_compress_epi8(commas, Load(NextPositions)), commaCount, at);
        _mm512_storeu_si512(listing.list.stops.data() + listing.firstMarks,
                            _mm512_maskz_compress_epi8(firstMarks, listing.positions));
    }
    listing.commas += commaCount;
    listing.firstMarks += __builtin_popcountll(firstMarks);
    listing.positions = _mm512_add_epi8(listing.positions, Bytes<Block>());
}

} // namespace

ADR_WIDE void ListItems(const char* text, std::size_t length, ItemList& list) {
    const auto size = static_cast<std::ptrdiff_t>(length);
    constexpr auto BlockSize = static_cast<std::ptrdiff_t>(Block);
    std::ptrdiff_t at = FirstBlock(text);
    Listing listing{list,
                    _mm512_add_epi8(Load(Positions), _mm512_set1_epi8(static_cast<char>(at)))};
    if (at < 0) {
        ListBlock(listing, LoadPartBlock(text, length, at), at);
        at += BlockSize;
    }
    for (; at + BlockSize <= size; at += BlockSize) {
        ListBlock(listing, _mm512_load_si512(text + at), at);
    }
    if (at < size) {
        ListBlock(listing, LoadPartBlock(text, length, at), at);
    }
    list.starts[0] = 0;
    list.items = listing.commas;
    // The text end closes the last item unless a comma does.
    if (text[length - 1] != ',') {
        if (listing.commas <= AdrMaxItems) {
            list.starts[listing.commas + 1] = static_cast<std::int32_t>(length + 1);
            if (listing.seeking) {
                list.stops[listing.commas] = static_cast<unsigned char>(length);
            }
        }
        ++list.items;
    }
}

} // namespace adrlib::wide
