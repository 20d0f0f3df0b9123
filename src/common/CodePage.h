// The one conversion between the core's 8-bit texts (GBK bytes, as they travel and are
// stored) and UTF-8, the encoding at the widget boundary.
#pragma once

#include <string>
#include <string_view>

// A character that GBK cannot hold becomes "?", and so does each ill-formed UTF-8 sequence
// (the longest start of a sequence that could still have become a character, or else one
// byte).
std::string Utf8ToGbk(std::string_view utf8);

// An invalid GBK byte becomes U+FFFD, the replacement character, and conversion goes on
// with the next byte, so an ASCII byte after a broken lead byte is kept. The result is
// always valid UTF-8.
std::string GbkToUtf8(std::string_view gbk);
