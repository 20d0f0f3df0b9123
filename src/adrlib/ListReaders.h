// The readers of a checked receiver list: text[0..length) with 1 <= length <= AdrMaxTextLength
// and only allowed characters. Both readers give the same result, count and records to the
// byte; the wide one needs AVX-512 and hands every item it cannot read itself to ReadItemAt.
#pragma once

#include "adr/Adr.h"

#include <cstddef>
#include <cstdint>

namespace adrlib {

// One item at a time, with nothing beyond x86-64's baseline (or any other CPU).
std::int32_t ReadItemsPortable(const char* text, std::size_t length, TAdrRecord* records,
                               std::int32_t* count);

// Reads the item that starts at text[start] (start < length) into record. On success end is
// the offset of the comma that closes the item, or length for the last item.
std::int32_t ReadItemAt(const char* text, std::size_t length, std::size_t start, TAdrRecord& record,
                        std::size_t& end);

// ExtractItem's steps on a CPU without AVX-512: measuring and checking the text, then the
// portable reader. text must not be null.
std::int32_t ExtractItemPortable(const char* text, TAdrRecord* records, std::int32_t* count);

// True when this CPU can run the wide reader and its character check.
bool WideReaderUsable();

// For AVX-512 CPUs; call only when WideReaderUsable(). MeasureAndCheckWide takes ExtractItem's
// first two steps on a zero-terminated text: it gives AdrNoText, AdrTextTooLong or
// AdrBadCharacter, or AdrOk with the text's length. ReadItemsWide does what ReadItemsPortable
// does.
std::int32_t MeasureAndCheckWide(const char* text, std::size_t& length);
std::int32_t ReadItemsWide(const char* text, std::size_t length, TAdrRecord* records,
                           std::int32_t* count);

} // namespace adrlib
