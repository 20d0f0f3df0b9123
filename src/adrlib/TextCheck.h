// The character check of a receiver list.
#pragma once

#include <cstddef>

namespace adrlib {

// True when text[0..length) holds a byte other than 0-9 , . #
bool HasBadCharacter(const char* text, std::size_t length);

} // namespace adrlib
