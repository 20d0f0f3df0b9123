#include "CodePage.h"

#include <cerrno>
#include <cstddef>
#include <iconv.h>
#include <stdexcept>

namespace {

// One iconv descriptor per conversion call: iconv keeps state, so sharing one would need a
// lock; opening is cheap next to the widget work around each call.
class Converter {
public:
    Converter(const char* to, const char* from) : cd(iconv_open(to, from)) {
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error("iconv cannot convert between GBK and UTF-8");
        }
    }
    ~Converter() { iconv_close(cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much of in as it can, appending to out and advancing in. Returns 0 when
    // all of it was converted, else the errno that stopped it (EILSEQ or EINVAL).
    int Convert(std::string_view& in, std::string& out) {
        char buffer[256];
        while (!in.empty()) {
            char* inPtr = const_cast<char*>(in.data());
            std::size_t inLeft = in.size();
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            in.remove_prefix(in.size() - inLeft);
            if (result == static_cast<std::size_t>(-1) && error != E2BIG) {
                iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
                return error;
            }
        }
        return 0;
    }

private:
    iconv_t cd;
};

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the longest prefix of text that is a well-formed UTF-8 sequence or the start of
// one; at least 1. A complete character gives its full length.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80;  // allowed range of the second byte (rules out overlong forms
    unsigned char high = 0xBF; // and surrogates)
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 1;
    }
    std::size_t i = 1;
    for (; i < length && i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool ok = i == 1 ? (c >= low && c <= high) : IsContinuation(c);
        if (!ok) {
            break;
        }
    }
    return i;
}

} // namespace

std::string Utf8ToGbk(std::string_view utf8) {
    Converter converter("GBK", "UTF-8");
    std::string out;
    out.reserve(utf8.size());
    while (converter.Convert(utf8, out) != 0 && !utf8.empty()) {
        // Either a character GBK lacks or ill-formed input: one "?" either way.
        out.push_back('?');
        utf8.remove_prefix(Utf8SequenceLength(utf8));
    }
    return out;
}

std::string GbkToUtf8(std::string_view gbk) {
    Converter converter("UTF-8", "GBK");
    std::string out;
    out.reserve(gbk.size() * 3 / 2);
    while (converter.Convert(gbk, out) != 0 && !gbk.empty()) {
        out.append("\xEF\xBF\xBD"); // U+FFFD
        gbk.remove_prefix(1);
    }
    return out;
}
