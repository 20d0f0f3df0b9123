// The receiver-list parser. Two passes over the text: the first measures it and checks its
// characters (those errors win over any item error and leave the caller's array untouched),
// the second reads item by item and writes each record as soon as the item is known good.
#include "adr/Adr.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are stored little-endian");

namespace {

constexpr std::uint64_t MaxId = AdrMaxId;
constexpr std::uint64_t MaxSubNumber = AdrMaxSubNumber;

// ---- Character check ----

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

// ---- Byte-wise item reader: handles every item and decides every error ----

bool IsDigit(char c) {
    return static_cast<unsigned char>(c - '0') <= 9;
}

// Reads a run of digits. A run too long for an item is refused by the length check before
// its value is used, so the wrap-around of an overlong run does no harm; an item's own
// 16 digits always fit.
const char* ReadDigits(const char* p, std::uint64_t& value) {
    std::uint64_t v = 0;
    while (IsDigit(*p)) {
        v = v * 10 + static_cast<unsigned>(*p - '0');
        ++p;
    }
    value = v;
    return p;
}

const char* NextComma(const char* p, const char* end) {
    const void* comma = std::memchr(p, ',', static_cast<std::size_t>(end - p));
    return comma != nullptr ? static_cast<const char*>(comma) : end;
}

// Reads the item at p; next receives the position of the comma or the end after it.
std::int32_t ReadItem(const char* p, const char* end, TAdrRecord& record, const char*& next) {
    const char* const start = p;
    const bool hash = *p == '#';
    std::uint64_t number = 0;
    std::uint64_t subNumber = 0;
    p = ReadDigits(p + (hash ? 1 : 0), number);
    const char* const numberEnd = p;
    if (!hash && *p == '.') {
        p = ReadDigits(p + 1, subNumber);
    }
    const bool wellFormed = *p == ',' || p == end;
    if (!wellFormed) {
        p = NextComma(p, end);
    }
    const auto length = static_cast<std::size_t>(p - start);
    if (length > AdrMaxItemLength) {
        return p != end ? AdrItemTooLong : AdrLastItemTooLong;
    }
    if (length == 0) {
        return AdrEmptyItem;
    }
    if (hash) {
        if (!wellFormed || number > MaxId) {
            return AdrBadHashEntry;
        }
        record = TAdrRecord{AdrKindHash, 0, 0, static_cast<std::uint32_t>(number)};
    } else {
        if (!wellFormed || numberEnd == start || number > MaxId || subNumber > MaxSubNumber) {
            return AdrBadIdEntry;
        }
        if (number == 0) {
            return AdrZeroId;
        }
        record = TAdrRecord{AdrKindId, 0, static_cast<std::uint16_t>(subNumber),
                            static_cast<std::uint32_t>(number)};
    }
    next = p;
    return AdrOk;
}

// ---- Fast reader for the common item: 16 bytes at a time, no loop over characters ----

__extension__ typedef unsigned __int128 Window;

constexpr Window Repeat(std::uint64_t half) {
    return Window{half} << 64 | half;
}

// In checked text only digits have bit 4 set (",", ".", "#" and the final zero do not).
constexpr Window DigitBits = Repeat(0x1010101010101010);
constexpr Window LowNibbles = Repeat(0x0F0F0F0F0F0F0F0F);

Window LoadWindow(const char* p) {
    Window w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Index of the lowest byte that has a flag; 16 when none has.
unsigned FirstFlagged(Window flags) {
    const auto low = static_cast<std::uint64_t>(flags);
    const auto high = static_cast<std::uint64_t>(flags >> 64);
    if (low != 0) {
        return static_cast<unsigned>(__builtin_ctzll(low)) / 8;
    }
    return high != 0 ? 8 + static_cast<unsigned>(__builtin_ctzll(high)) / 8 : 16;
}

// Value of 8 digit values (0 to 9) in memory order, the first the most significant.
std::uint64_t EightDigits(std::uint64_t v) {
    v = v * 10 + (v >> 8);
    return (((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32))) +
            (((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32)))) >>
           32;
}

// Value of the count (1 to 16) digits at bytes [start, start + count) of w.
std::uint64_t DigitsValue(Window w, unsigned start, unsigned count) {
    // Right-align the digits in 16 places; the shift fills the places before them with 0.
    const Window digits = ((w >> (8 * start)) << (8 * (16 - count))) & LowNibbles;
    return EightDigits(static_cast<std::uint64_t>(digits)) * 100000000 +
           EightDigits(static_cast<std::uint64_t>(digits >> 64));
}

// Reads an item of ID digits, optionally a full stop and sub-number digits, that is good
// and ends within 16 characters; p[0..16] must be readable. Returns false for any other
// item, which the byte-wise reader then decides.
bool ReadPlainIdItem(const char* p, TAdrRecord& record, const char*& next) {
    const Window w = LoadWindow(p);
    const Window nonDigits = ~w & DigitBits;
    const unsigned idEnd = FirstFlagged(nonDigits);
    if (idEnd == 0 || idEnd == 16) {
        return false;
    }
    unsigned end = idEnd;
    if (p[idEnd] == '.') {
        end = FirstFlagged(nonDigits & (nonDigits - 1));
    }
    if (p[end] != ',' && p[end] != '\0') {
        return false;
    }
    const std::uint64_t id = DigitsValue(w, 0, idEnd);
    const unsigned subDigits = end > idEnd ? end - idEnd - 1 : 0;
    const std::uint64_t subNumber = subDigits > 0 ? DigitsValue(w, idEnd + 1, subDigits) : 0;
    if (id == 0 || id > MaxId || subNumber > MaxSubNumber) {
        return false;
    }
    record = TAdrRecord{AdrKindId, 0, static_cast<std::uint16_t>(subNumber),
                        static_cast<std::uint32_t>(id)};
    next = p + end;
    return true;
}

// text[0..end) holds only allowed characters and *end is the terminating zero.
std::int32_t ReadItems(const char* text, const char* end, TAdrRecord* records,
                       std::int32_t* count) {
    const char* p = text;
    std::int32_t n = 0;
    for (;;) {
        if (n >= AdrMaxItems) {
            return AdrTooManyItems;
        }
        TAdrRecord record;
        const char* next = nullptr;
        if (end - p < 16 || !ReadPlainIdItem(p, record, next)) {
            const std::int32_t error = ReadItem(p, end, record, next);
            if (error != AdrOk) {
                return error;
            }
        }
        records[n++] = record;
        // One comma at the very end closes the list without an empty item.
        if (next == end || next + 1 == end) {
            break;
        }
        p = next + 1;
    }
    *count = n;
    return AdrOk;
}

} // namespace

std::int32_t ExtractItem(const char* text, TAdrRecord* records, std::int32_t* count) {
    if (text == nullptr) {
        return AdrNoText;
    }
    const std::size_t length = strnlen(text, AdrMaxTextLength + 1);
    if (length == 0) {
        return AdrNoText;
    }
    if (length > AdrMaxTextLength) {
        return AdrTextTooLong;
    }
    if (HasBadCharacter(text, length)) {
        return AdrBadCharacter;
    }
    return ReadItems(text, text + length, records, count);
}
