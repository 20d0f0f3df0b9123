// The code page pair over arbitrary bytes: always total, and GBK made from any input comes
// back unchanged through UTF-8, with no replacement characters on the way.
#include "CodePage.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    GbkToUtf8(bytes);
    const std::string gbk = Utf8ToGbk(bytes);
    const std::string utf8 = GbkToUtf8(gbk);
    if (utf8.find("\xEF\xBF\xBD") != std::string::npos || Utf8ToGbk(utf8) != gbk) {
        std::abort();
    }
    return 0;
}
