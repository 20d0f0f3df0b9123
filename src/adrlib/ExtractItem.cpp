// ExtractItem: measures the text and checks its characters (those errors win over any item
// error and leave the caller's array untouched), then reads the items with the fastest reader
// this CPU can run.
#include "ListReaders.h"
#include "TextCheck.h"
#include "adr/Adr.h"

#include <cstring>

std::int32_t ExtractItem(const char* text, TAdrRecord* records, std::int32_t* count) {
    using namespace adrlib;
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
    if (WideReaderUsable()) {
        if (HasBadCharacterWide(text, length)) {
            return AdrBadCharacter;
        }
        return ReadItemsWide(text, length, records, count);
    }
    if (HasBadCharacter(text, length)) {
        return AdrBadCharacter;
    }
    return ReadItemsPortable(text, length, records, count);
}
