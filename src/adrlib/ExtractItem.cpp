// ExtractItem: measures the text and checks its characters (those errors win over any item
// error and leave the caller's array untouched), then reads the items with the fastest reader
// this CPU can run.
#include "ListReaders.h"
#include "adr/Adr.h"

std::int32_t ExtractItem(const char* text, TAdrRecord* records, std::int32_t* count) {
    using namespace adrlib;
    if (text == nullptr) {
        return AdrNoText;
    }
    if (!WideReaderUsable()) {
        return ExtractItemPortable(text, records, count);
    }
    std::size_t length = 0;
    if (const std::int32_t error = MeasureAndCheckWide(text, length); error != AdrOk) {
        return error;
    }
    return ReadItemsWide(text, length, records, count);
}
