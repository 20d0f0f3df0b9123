/*
 * Deciphers DES in ECB mode with Nettle. The hex text becomes bytes and the key text becomes an
 * 8-byte key. Each 8-byte block is deciphered on its own, and trailing zero padding is stripped.
 * Every call schedules its own key, so calls share no state.
 */
#include "Des.h"

#include "CommClass.h"

#include <algorithm>
#include <cstddef>

namespace {

DesKey KeyFromText(std::string_view keyText) {
    DesKey key{}; // a short key text is filled up with zero bytes
    // Key text beyond 8 bytes is dropped.
    const std::size_t count = std::min(keyText.size(), key.size());
    std::copy_n(reinterpret_cast<const std::uint8_t*>(keyText.data()), count, key.begin());
    return key;
}

} // namespace

std::uint32_t HexTextValue(std::string_view hex) {
    std::uint32_t value = 0;
    for (char c : hex) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            throw NotHexStringError();
        }
        // Example: "1F" gives 0 * 16 + 1 = 1, then 1 * 16 + 15 = 31.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

DesSubkeys DesKeySchedule(const DesKey& key) {
    DesSubkeys subkeys{};
    // Nettle reports weak keys through the result but schedules them all the same; the
    // cipher text was made with whatever key the installation holds, so they must work.
    static_cast<void>(des_set_key(&subkeys.Context, key.data()));
    return subkeys;
}

DesBlock DesDecipherBlock(const DesSubkeys& subkeys, const DesBlock& block) {
    DesBlock plain{};
    des_decrypt(&subkeys.Context, plain.size(), plain.data(), block.data());
    return plain;
}

std::string DesDecipherText(std::string_view cipher, std::string_view keyText) {
    const DesSubkeys subkeys = DesKeySchedule(KeyFromText(keyText));
    // Integer division: 20 cipher bytes make 2 blocks, and the last 4 bytes go unused.
    const std::size_t blocks = cipher.size() / 8;
    std::string plain;
    plain.reserve(blocks * 8);
    for (std::size_t i = 0; i < blocks; ++i) {
        DesBlock block{};
        std::copy_n(reinterpret_cast<const std::uint8_t*>(cipher.data()) + i * 8, 8, block.begin());
        const DesBlock out = DesDecipherBlock(subkeys, block);
        plain.append(reinterpret_cast<const char*>(out.data()), out.size());
    }
    // A plain text that really ends in zero bytes loses them as well.
    while (!plain.empty() && plain.back() == '\0') {
        plain.pop_back();
    }
    return plain;
}

std::string DesDecipherHexText(std::string_view hex, std::string_view keyText) {
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    // Each pair is one byte, e.g. "A0" gives 160; the test j + 1 < size stops before an odd last
    // digit.
    for (std::size_t j = 0; j + 1 < hex.size(); j += 2) {
        bytes.push_back(static_cast<char>(HexTextValue(hex.substr(j, 2))));
    }
    return DesDecipherText(bytes, keyText);
}
