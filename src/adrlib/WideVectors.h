// What the parts of the wide reader share: the CPU features they are built for, tables of
// constants, and the 64-byte blocks of a text.
#pragma once

// GCC 12's AVX-512 headers start some results from a self-initialised "undefined" vector,
// which its own uninitialised-use warnings then report.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <cstddef>
#include <cstdint>

// Only the functions marked so are built for AVX-512 (with VBMI and VBMI2), so that the
// library still loads and runs on CPUs without it.
#define ADR_WIDE                                                                                   \
    __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi,avx512vbmi2,bmi,bmi2,popcnt")))
// For the steps of the loops, which would lose their registers in a call.
#define ADR_WIDE_INLINE ADR_WIDE inline __attribute__((always_inline))

namespace adrlib::wide {

inline constexpr std::size_t Block = 64;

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

template <int Value> inline constexpr Table Splat = MakeTable([](int) { return Value; });
inline constexpr Table Positions = MakeTable([](int i) { return i; });

// The empty statement hides where the value came from, so that the compiler keeps it in a
// register or reloads it, instead of building it anew from an immediate inside the loop.
ADR_WIDE_INLINE __m512i Opaque(__m512i v) {
    asm("" : "+v"(v));
    return v;
}

ADR_WIDE_INLINE __m512i Load(const Table& table) {
    return Opaque(_mm512_load_si512(table.bytes));
}

template <int Value> ADR_WIDE_INLINE __m512i Bytes() {
    return Load(Splat<Value>);
}

// The same eight 16-bit words in every 128-bit lane.
ADR_WIDE_INLINE __m512i Words(const short (&words)[8]) {
    return Opaque(_mm512_broadcast_i32x4(_mm_load_si128(reinterpret_cast<const __m128i*>(words))));
}

// Of the marks among a block's bytes (commas, full stops and the text end), the first mark of
// each item: a mark right after an item's end, and the block's first mark when the item in
// progress at the block's start has not met one yet. ends are the marks that end an item.
ADR_WIDE_INLINE std::uint64_t FirstMarks(std::uint64_t ends, std::uint64_t marks, bool seeking) {
    return _pdep_u64(_pext_u64(ends, marks) << 1 | static_cast<std::uint64_t>(seeking), marks);
}

// Blocks lie on 64-byte boundaries of memory, so that no load is split across cache lines;
// the first starts up to 63 bytes before the text.
inline std::ptrdiff_t FirstBlock(const char* text) {
    return -static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(text) % Block);
}

// Which of the 64 bytes at text[at] (-64 < at < length) lie in text[0..length).
ADR_WIDE_INLINE std::uint64_t InText(std::size_t length, std::ptrdiff_t at) {
    const std::ptrdiff_t left = static_cast<std::ptrdiff_t>(length) - at;
    return (at >= 0 ? ~0ULL : ~0ULL << -at) & (left >= static_cast<std::ptrdiff_t>(Block)
                                                   ? ~0ULL
                                                   : _bzhi_u64(~0ULL, static_cast<unsigned>(left)));
}

// The 64 bytes at text[at], zero outside text[0..length). The masked load touches no byte
// outside the text; the first block's address is formed as a number, since a pointer before
// an array is not one the language allows.
ADR_WIDE_INLINE __m512i LoadPartBlock(const char* text, std::size_t length, std::ptrdiff_t at) {
    const auto address = reinterpret_cast<std::uintptr_t>(text) + static_cast<std::uintptr_t>(at);
    return _mm512_maskz_loadu_epi8(InText(length, at), reinterpret_cast<const void*>(address));
}

} // namespace adrlib::wide
