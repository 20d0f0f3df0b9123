// The verification code as response 2 carries it: DES (ECB) with the installation's code
// key, zero-padded to whole 8-byte blocks, as upper-case hex text. The client deciphers it
// with DesDecipherHexText.
#pragma once

#include <string>
#include <string_view>

std::string EncipherSmsCode(std::string_view code, std::string_view keyText);
