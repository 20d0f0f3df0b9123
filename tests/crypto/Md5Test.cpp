#include "md5.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The test suite of RFC 1321, appendix A.5.
TEST(Md5, Rfc1321Suite) {
    const std::pair<std::string, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : suite) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Md5HexText(text), digest);
    }
}

TEST(Md5, DigestBytesInRfcOrder) {
    const Md5Digest digest = Md5OfText("abc");
    EXPECT_EQ(digest[0], 0x90);
    EXPECT_EQ(digest[15], 0x72);
}

TEST(Md5, BytesOutsideAsciiAndZeroBytesAreDigestedAsStored) {
    // "中文" in GBK, and a text with an inner zero byte (no terminator semantics).
    EXPECT_EQ(Md5HexText("\xD6\xD0\xCE\xC4"), "bcce109775e8e1972e9f5fcda3e12895");
    EXPECT_EQ(Md5HexText(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
}

TEST(Md5, SignatureFormIsLowerCase) {
    // A phone text with the signature number, as account requests sign them.
    const std::string hex = Md5HexText("81234567890|1234567890");
    EXPECT_EQ(hex.size(), 32u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
}

} // namespace
