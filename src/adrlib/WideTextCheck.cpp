// ExtractItem's first two steps for AVX-512 CPUs: the text's length and its character check,
// in one pass over the text.
#include "ListReaders.h"
#include "WideVectors.h"

namespace adrlib {

namespace {

using namespace wide;

// Byte i holds i itself when i is an allowed character and something else otherwise; indexed
// by the low 6 bits of a byte, it gives back that byte exactly when it is allowed (all allowed
// characters lie below 0x40).
constexpr Table CharacterTable = MakeTable([](int i) {
    const bool allowed = (i >= '0' && i <= '9') || i == ',' || i == '.' || i == '#';
    return allowed ? i : i ^ 1;
});

// Non-zero in the bytes of v that are not allowed characters.
ADR_WIDE_INLINE __m512i Disallowed(__m512i v, __m512i table) {
    return _mm512_xor_si512(_mm512_permutexvar_epi8(v, table), v);
}

ADR_WIDE_INLINE __m512i LoadBlock(std::uintptr_t address) {
    return _mm512_load_si512(reinterpret_cast<const void*>(address));
}

// The text is read in whole 64-byte blocks of memory, up to the one that holds its end, as
// fast string functions do: a block lies within one page, so it can be read wherever one of its
// bytes can, and the bytes around the text are masked off. AddressSanitizer would report them
// as read, so it does not watch this function.
ADR_WIDE __attribute__((no_sanitize_address)) std::int32_t
MeasureAndCheckAvx512(const char* text, std::size_t& length) {
    const __m512i table = Load(CharacterTable);
    const auto start = reinterpret_cast<std::uintptr_t>(text);
    // Past this address without a zero byte, the text is too long.
    const std::uintptr_t limit = start + AdrMaxTextLength;
    std::uintptr_t at = start & ~std::uintptr_t{Block - 1};
    std::uint64_t inText = ~0ULL << (start - at); // in the first block, the bytes from start on
    __m512i block = LoadBlock(at);
    std::uint64_t zeros = _mm512_testn_epi8_mask(block, block) & inText;
    __m512i bad = _mm512_setzero_si512();
    if (zeros == 0) {
        bad = _mm512_maskz_mov_epi8(inText, Disallowed(block, table));
        inText = ~0ULL;
        for (;;) {
            at += Block;
            if (at > limit) {
                return AdrTextTooLong;
            }
            block = LoadBlock(at);
            zeros = _mm512_testn_epi8_mask(block, block);
            if (zeros != 0) {
                break;
            }
            bad = _mm512_or_si512(bad, Disallowed(block, table));
        }
    }
    // The last block's bytes of the text: those before its first zero byte.
    const std::uint64_t last = inText & _blsmsk_u64(zeros) >> 1;
    bad = _mm512_or_si512(bad, _mm512_maskz_mov_epi8(last, Disallowed(block, table)));
    length = at + static_cast<std::size_t>(_tzcnt_u64(zeros)) - start;
    if (length == 0) {
        return AdrNoText;
    }
    if (length > AdrMaxTextLength) {
        return AdrTextTooLong;
    }
    return _mm512_test_epi64_mask(bad, bad) != 0 ? AdrBadCharacter : AdrOk;
}

} // namespace

// A plain entry point, so that no caller is built for AVX-512.
std::int32_t MeasureAndCheckWide(const char* text, std::size_t& length) {
    return MeasureAndCheckAvx512(text, length);
}

} // namespace adrlib
