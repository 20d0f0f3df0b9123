// The first pass of the wide reader over a text longer than a block: where its items start
// and where their first marks are. A mark is a comma, a full stop, or the end of the text
// when no comma closes it; an item's first mark is its first full stop, or its end when it
// has none.
#pragma once

#include "WideVectors.h"
#include "adr/Adr.h"

#include <array>
#include <cstdint>

namespace adrlib::wide {

// Room for the starts of items 0..AdrMaxItems and the end of the last, and for the spill of
// one block's stores past them.
inline constexpr std::size_t ListCapacity = AdrMaxItems + 2 + Block;

// Where the first AdrMaxItems + 1 items of a text lie: item k is text[starts[k] ..
// starts[k + 1] - 1), and stops[k] is the low byte of the position of its first mark. That
// byte gives the mark's offset in the item exactly when the item is shorter than 256
// characters.
struct ItemList {
    int items = 0; // all items of the text, also those past the limit
    alignas(64) std::array<std::int32_t, ListCapacity> starts;
    alignas(64) std::array<unsigned char, ListCapacity> stops;
};

// Lists text[0..length), 1 <= length <= AdrMaxTextLength.
ADR_WIDE void ListItems(const char* text, std::size_t length, ItemList& list);

} // namespace adrlib::wide
