// Deciphers DES (ECB) cipher text given as hex text, as the SMS verification code arrives.
// There is deliberately no enciphering operation: the client only ever deciphers.
#pragma once

#include <array>
#include <cstdint>
#include <nettle/des.h>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a hex text holds a character other than 0-9, A-F, a-f. Nothing in the cipher
// catches it; the caller's error handling shows the text.
class NotHexStringError : public std::runtime_error {
public:
    NotHexStringError() : std::runtime_error("Error: not a Hex String") {}
};

using DesKey = std::array<std::uint8_t, 8>;
using DesBlock = std::array<std::uint8_t, 8>;

// The sixteen subkeys of one key. Each deciphering call builds its own, so calls may overlap.
struct DesSubkeys {
    des_ctx Context;
};

// The hex text's pairs turned into bytes (an odd last character is ignored), then deciphered
// with DesDecipherText. Every pair is checked before anything is deciphered.
// Throws NotHexStringError.
std::string DesDecipherHexText(std::string_view hex, std::string_view keyText);

// Deciphers each whole 8-byte block (a trailing partial block is ignored) and drops trailing
// zero bytes of the result. The key is the key text's first 8 bytes, filled with zero bytes.
std::string DesDecipherText(std::string_view cipher, std::string_view keyText);

// value * 16 + digit for each character, either letter case; 0 for an empty text. Wraps
// modulo 2^32 on texts longer than 8 digits. Throws NotHexStringError.
std::uint32_t HexTextValue(std::string_view hex);

// All 8 bytes of the key are taken, including weak keys (an all-zero key works); the low bit
// of each byte is ignored, as DES defines.
DesSubkeys DesKeySchedule(const DesKey& key);

DesBlock DesDecipherBlock(const DesSubkeys& subkeys, const DesBlock& block);
