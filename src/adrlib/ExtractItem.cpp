// ExtractItem: two passes over the receiver list. The first measures the text and checks its
// characters (those errors win over any item error and leave the caller's array untouched);
// the second goes from comma to comma and writes each record as soon as its item is good.
#include "CommaScanner.h"
#include "ItemReader.h"
#include "TextCheck.h"
#include "adr/Adr.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using namespace adrlib;

// ReadItem reads 8 bytes before an item and 16 from its start.
constexpr std::size_t PadBefore = 8;
constexpr std::size_t PadAfter = 16;
// Texts up to this length are read from a zero-padded copy, in which every item can be read
// in place and the one block of commas scanned without a copy of its own.
constexpr std::size_t ShortText = BlockSize;

// Reads an item near either end of a long text from a zero-padded copy, so that ReadItem
// stays within memory of ours.
[[gnu::noinline]] std::int32_t ReadItemCopy(const char* p, unsigned length, TAdrRecord& record) {
    char copy[PadBefore + PadAfter] = {};
    std::memcpy(copy + PadBefore, p, length);
    return ReadItem(copy + PadBefore, length, record);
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
        const auto itemSize = static_cast<unsigned>(itemLength);
        TAdrRecord record;
        const bool inPlace = padded || (start >= PadBefore && length - start >= PadAfter);
        const std::int32_t error = inPlace ? ReadItem(text + start, itemSize, record)
                                           : ReadItemCopy(text + start, itemSize, record);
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
    if (length <= ShortText) {
        char copy[PadBefore + ShortText + PadAfter] = {};
        std::memcpy(copy + PadBefore, text, length);
        return ReadItems(copy + PadBefore, length, true, records, count);
    }
    return ReadItems(text, length, false, records, count);
}
