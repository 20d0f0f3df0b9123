#include "md5.h"

#include <nettle/md5.h>
#include <string.h>

Md5Digest Md5OfText(std::string_view text) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
    Md5Digest digest{};
    md5_digest(&context, digest.size(), digest.data());
    // The working state says something about the text; leave none of it on the stack.
    explicit_bzero(&context, sizeof context);
    return digest;
}

std::string Md5HexText(std::string_view text) {
    static constexpr char Digits[] = "0123456789abcdef";
    const Md5Digest digest = Md5OfText(text);
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (std::uint8_t byte : digest) {
        hex.push_back(Digits[byte >> 4]);
        hex.push_back(Digits[byte & 0x0F]);
    }
    return hex;
}
