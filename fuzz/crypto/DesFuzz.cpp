// Deciphering hex text over arbitrary bytes: the first byte says how long the key text is,
// the rest is the hex text. The only failure allowed is the hex error, exactly when a read
// pair holds a non-hex character; letter case must not matter.
#include "Des.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t keyLength = std::min<std::size_t>(data[0] % 17, input.size());
    const std::string key = input.substr(0, keyLength);
    const std::string hex = input.substr(keyLength);

    bool allHex = true;
    for (std::size_t i = 0; i + 1 < hex.size(); ++i) {
        allHex = allHex && IsHex(hex[i]);
    }
    if (hex.size() % 2 == 0 && !hex.empty()) {
        allHex = allHex && IsHex(hex.back());
    }
    std::string plain;
    try {
        plain = DesDecipherHexText(hex, key);
    } catch (const NotHexStringError&) {
        if (allHex) {
            std::abort();
        }
        return 0;
    }
    if (!allHex || plain.size() > hex.size() / 16 * 8 || (!plain.empty() && plain.back() == 0)) {
        std::abort();
    }
    std::string upper = hex;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    if (DesDecipherHexText(upper, key) != plain) {
        std::abort();
    }
    return 0;
}
