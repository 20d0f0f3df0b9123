// The portable reader: goes from comma to comma and writes each record as soon as its item is
// good.
#include "CommaScanner.h"
#include "ItemLane.h"
#include "ItemReader.h"
#include "ListReaders.h"
#include "TextCheck.h"

#include <algorithm>
#include <cstring>

namespace adrlib {

namespace {

// ReadItem reads up to 16 bytes before an item and 16 from its start.
constexpr std::size_t PadBefore = 16;
constexpr std::size_t PadAfter = 16;
// Texts up to this length are read from a zero-padded copy, in which every item can be read
// in place and the one block of commas scanned without a copy of its own.
constexpr std::size_t ShortText = BlockSize;

// Reads the item of length (1 to 16) checked characters at p; p[-16..16) must be readable.
// Inlined into the item loop, which keeps its state in registers.
[[gnu::always_inline]] inline std::int32_t ReadItem(const char* p, unsigned length,
                                                    TAdrRecord& record) {
#if defined(__SSE2__)
    if (ReadItemInLane(p, length, record)) {
        return AdrOk;
    }
#endif
    return ReadItemInWords(p, length, record);
}

// Reads an item near either end of a long text from a zero-padded copy, so that ReadItem
// stays within memory of ours.
[[gnu::noinline]] std::int32_t ReadItemCopy(const char* p, unsigned length, TAdrRecord& record) {
    char copy[PadBefore + PadAfter] = {};
    std::memcpy(copy + PadBefore, p, length);
    return ReadItem(copy + PadBefore, length, record);
}

// The item of itemLength (1 to 16) characters at text[start], which lies in text[0..length).
[[gnu::always_inline]] inline std::int32_t ReadItemInText(const char* text, std::size_t length,
                                                          std::size_t start, std::size_t itemLength,
                                                          TAdrRecord& record) {
    const auto itemSize = static_cast<unsigned>(itemLength);
    const bool inPlace = start >= PadBefore && length - start >= PadAfter;
    return inPlace ? ReadItem(text + start, itemSize, record)
                   : ReadItemCopy(text + start, itemSize, record);
}

// text[0..length) holds only allowed characters. padded: text is the zero-padded copy of a
// short text, with text[-PadBefore..ShortText + PadAfter) readable.
std::int32_t ReadItems(const char* text, std::size_t length, bool padded, TAdrRecord* records,
                       std::int32_t* count) {
    CommaScanner commas(text, padded ? BlockSize : length, length);
    std::size_t start = 0;
    std::int32_t n = 0;
    for (;;) {
        if (n >= AdrMaxItems) {
            return AdrTooManyItems;
        }
        const std::size_t end = commas.Next();
        const std::size_t itemLength = end - start;
        if (itemLength > AdrMaxItemLength) {
            return end < length ? AdrItemTooLong : AdrLastItemTooLong;
        }
        if (itemLength == 0) {
            return AdrEmptyItem;
        }
        TAdrRecord record;
        const std::int32_t error =
            padded ? ReadItem(text + start, static_cast<unsigned>(itemLength), record)
                   : ReadItemInText(text, length, start, itemLength, record);
        if (error != AdrOk) {
            return error;
        }
        records[n++] = record;
        // One comma at the very end closes the list without an empty item.
        if (end + 1 >= length) {
            break;
        }
        start = end + 1;
    }
    *count = n;
    return AdrOk;
}

} // namespace

std::int32_t ReadItemsPortable(const char* text, std::size_t length, TAdrRecord* records,
                               std::int32_t* count) {
    if (length <= ShortText) {
        char copy[PadBefore + ShortText + PadAfter] = {};
        std::memcpy(copy + PadBefore, text, length);
        return ReadItems(copy + PadBefore, length, true, records, count);
    }
    return ReadItems(text, length, false, records, count);
}

std::int32_t ExtractItemPortable(const char* text, TAdrRecord* records, std::int32_t* count) {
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
    return ReadItemsPortable(text, length, records, count);
}

std::int32_t ReadItemAt(const char* text, std::size_t length, std::size_t start, TAdrRecord& record,
                        std::size_t& end) {
    const std::size_t rest = length - start;
    const std::size_t window = std::min<std::size_t>(rest, AdrMaxItemLength + 1);
    if (const void* comma = std::memchr(text + start, ',', window)) {
        end = static_cast<std::size_t>(static_cast<const char*>(comma) - text);
    } else if (rest <= AdrMaxItemLength) {
        end = length;
    } else {
        // Too long in any case; whether a comma follows decides the code.
        const bool closed = std::memchr(text + start + window, ',', rest - window) != nullptr;
        return closed ? AdrItemTooLong : AdrLastItemTooLong;
    }
    if (end == start) {
        return AdrEmptyItem;
    }
    return ReadItemInText(text, length, start, end - start, record);
}

} // namespace adrlib
