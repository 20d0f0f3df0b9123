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

bool IsAllowed(unsigned char c) {
    return static_cast<unsigned char>(c - '0') <= 9 || c == ',' || c == '.' || c == '#';
}

// Sixteen bytes per step; the list's limit keeps this under 5,000 steps.
bool HasBadCharacter(const char* text, std::size_t length) {
    using Bytes = unsigned char __attribute__((vector_size(16)));
    Bytes bad{};
    std::size_t i = 0;
    for (; i + sizeof(Bytes) <= length; i += sizeof(Bytes)) {
        Bytes v;
        std::memcpy(&v, text + i, sizeof v);
        bad |= reinterpret_cast<Bytes>((v - '0' > 9) & (v != ',') & (v != '.') & (v != '#'));
    }
    std::uint64_t halves[2];
    std::memcpy(halves, &bad, sizeof halves);
    bool found = (halves[0] | halves[1]) != 0;
    for (; i < length; ++i) {
        found |= !IsAllowed(static_cast<unsigned char>(text[i]));
    }
    return found;
}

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

// text[0..end) holds only allowed characters and *end is the terminating zero.
std::int32_t ParseItems(const char* text, const char* end, TAdrRecord* records,
                        std::int32_t* count) {
    const char* p = text;
    std::int32_t n = 0;
    for (;;) {
        if (n >= AdrMaxItems) {
            return AdrTooManyItems;
        }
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
        const bool comma = p != end;
        if (length > AdrMaxItemLength) {
            return comma ? AdrItemTooLong : AdrLastItemTooLong;
        }
        if (length == 0) {
            return AdrEmptyItem;
        }
        if (hash) {
            if (!wellFormed || number > MaxId) {
                return AdrBadHashEntry;
            }
            records[n] = TAdrRecord{AdrKindHash, 0, 0, static_cast<std::uint32_t>(number)};
        } else {
            if (!wellFormed || numberEnd == start || number > MaxId || subNumber > MaxSubNumber) {
                return AdrBadIdEntry;
            }
            if (number == 0) {
                return AdrZeroId;
            }
            records[n] = TAdrRecord{AdrKindId, 0, static_cast<std::uint16_t>(subNumber),
                                    static_cast<std::uint32_t>(number)};
        }
        ++n;
        // One comma at the very end closes the list without an empty item.
        if (!comma || ++p == end) {
            break;
        }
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
    return ParseItems(text, text + length, records, count);
}
