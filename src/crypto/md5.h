// The MD5 digest of a text's bytes and its lower-case hex form, which signs account requests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using Md5Digest = std::array<std::uint8_t, 16>;

Md5Digest Md5OfText(std::string_view text);

// 32 lower-case hex digits, high nibble first, whatever case other hex texts use.
std::string Md5HexText(std::string_view text);
