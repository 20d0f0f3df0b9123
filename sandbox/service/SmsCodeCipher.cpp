#include "SmsCodeCipher.h"

#include "CommClass.h"
#include "Des.h"

#include <algorithm>

std::string EncipherSmsCode(std::string_view code, std::string_view keyText) {
    DesKey key{}; // a short key text is filled up with zero bytes, as the client does
    std::copy_n(reinterpret_cast<const std::uint8_t*>(keyText.data()),
                std::min(keyText.size(), key.size()), key.begin());
    const DesSubkeys subkeys = DesKeySchedule(key);
    std::string plain(code);
    plain.resize((plain.size() + 7) / 8 * 8, '\0');
    std::string cipher(plain.size(), '\0');
    des_encrypt(&subkeys.Context, plain.size(), reinterpret_cast<std::uint8_t*>(cipher.data()),
                reinterpret_cast<const std::uint8_t*>(plain.data()));
    return StrToHexStr(cipher);
}
