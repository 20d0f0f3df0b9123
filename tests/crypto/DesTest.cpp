/*
 * Checks the DES decipher routines against Nettle. DesKeySchedule and DesDecipherBlock are tested
 * on known single-block answers. DesDecipherHexText and DesDecipherText are tested on whole
 * messages: they decipher each 8-byte block on its own, cut or zero-fill the key to 8 bytes, drop
 * partial blocks and strip trailing zero bytes. Non-hex input fails with NotHexStringError, a
 * std::runtime_error.
 */
#include "Des.h"

#include <gtest/gtest.h>
#include <nettle/des.h>
#include <string>

namespace {

// Reads two digits per byte through std::stoi in base 16, so an odd final digit is ignored.
std::string Unhex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return out;
}

// Writes upper-case digits, high nibble first, so byte 0x3F gives "3F".
std::string Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(Digits[c >> 4]);
        out.push_back(Digits[c & 15]);
    }
    return out;
}

// The production code only deciphers; tests make their cipher texts with Nettle directly.
// plain must be a whole number of blocks; the key is the first 8 bytes, zero-filled.
std::string Encipher(std::string_view plain, std::string_view keyText) {
    // Zero-filled first, so a key text shorter than 8 bytes leaves zero bytes at the end.
    std::uint8_t key[8] = {};
    for (std::size_t i = 0; i < keyText.size() && i < 8; ++i) {
        key[i] = static_cast<std::uint8_t>(keyText[i]);
    }
    des_ctx ctx;
    des_set_key(&ctx, key);
    std::string out(plain.size(), '\0');
    des_encrypt(&ctx, plain.size(), reinterpret_cast<std::uint8_t*>(out.data()),
                reinterpret_cast<const std::uint8_t*>(plain.data()));
    return out;
}

// Hex shorter than 16 digits leaves the remaining bytes zero.
DesBlock Block(std::string_view hex) {
    const std::string bytes = Unhex(hex);
    DesBlock block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

// Key, cipher block and expected plain block, each given as 16 hex digits.
struct KnownAnswer {
    const char* key;
    const char* cipher;
    const char* plain;
};

// FIPS 81 / NIST SP 800-17 vectors, deciphered; the all-zero and 01..01 keys are weak keys.
TEST(DesBlockCipher, KnownAnswersDecipher) {
    const KnownAnswer vectors[] = {
        {"0123456789ABCDEF", "3FA40E8A984D4815", "4E6F772069732074"},
        {"0123456789ABCDEF", "6A271787AB8883F9", "68652074696D6520"},
        {"0123456789ABCDEF", "893D51EC4B563B53", "666F7220616C6C20"},
        {"133457799BBCDFF1", "85E813540F0AB405", "0123456789ABCDEF"},
        {"0101010101010101", "95F8A5E5DD31D900", "8000000000000000"},
        {"8001010101010101", "95A8D72813DAA94D", "0000000000000000"},
        {"0000000000000000", "8CA64DE9C1B123A7", "0000000000000000"},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.key);
        const DesSubkeys subkeys = DesKeySchedule(Block(v.key));
        EXPECT_EQ(DesDecipherBlock(subkeys, Block(v.cipher)), Block(v.plain));
    }
}

TEST(DesHexText, ClassicThreeBlockMessage) {
    // The three cipher blocks are the first three vectors above, and the result is their plain
    // blocks in order, so each block is deciphered on its own with the same key.
    EXPECT_EQ(DesDecipherHexText("3FA40E8A984D48156A271787AB8883F9893D51EC4B563B53",
                                 Unhex("0123456789ABCDEF")),
              "Now is the time for all ");
}

TEST(DesHexText, EmptyKeyTextIsEightZeroBytes) {
    // The all-zero key is weak; it must still decipher, not be refused.
    EXPECT_EQ(DesDecipherHexText("8CA64DE9C1B123A7", ""), "");
    const std::string cipher = Encipher("12345678", "");
    EXPECT_EQ(DesDecipherText(cipher, ""), "12345678");
    EXPECT_EQ(DesDecipherText(cipher, std::string(8, '\0')), "12345678");
}

TEST(DesHexText, KeyTextIsCutOrFilledToEightBytes) {
    const std::string plain = "code1234";
    const std::string longKey = Encipher(plain, "87654321");
    EXPECT_EQ(DesDecipherText(longKey, "87654321"), plain);
    // Bytes past the eighth key byte are ignored.
    EXPECT_EQ(DesDecipherText(longKey, "87654321-and-more"), plain);
    const std::string shortKey = Encipher(plain, std::string("abc\0\0\0\0\0", 8));
    EXPECT_EQ(DesDecipherText(shortKey, "abc"), plain);
    // "abd" gives a different key and so a different plain text.
    EXPECT_NE(DesDecipherText(shortKey, "abd"), plain);
}

TEST(DesHexText, LengthsDropPartialBlocksAndOddDigits) {
    const std::string key = "20170608";
    const std::string two = Hex(Encipher("ABCDEFGHIJKLMNOP", key));
    ASSERT_EQ(two.size(), 32u);
    // 16 digits: one block; 15: seven bytes, no whole block; 33: two blocks, last digit unread.
    EXPECT_EQ(DesDecipherHexText(two.substr(0, 16), key), "ABCDEFGH");
    EXPECT_EQ(DesDecipherHexText(two.substr(0, 15), key), "");
    EXPECT_EQ(DesDecipherHexText(two + "Z", key), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(DesDecipherHexText(two + "7", key), "ABCDEFGHIJKLMNOP");
    // 17..31 digits: the partial second block is dropped.
    EXPECT_EQ(DesDecipherHexText(two.substr(0, 30), key), "ABCDEFGH");
    EXPECT_EQ(DesDecipherHexText("", key), "");
}

TEST(DesHexText, EitherLetterCase) {
    const std::string upper = "3FA40E8A984D4815";
    const std::string key = Unhex("0123456789ABCDEF");
    EXPECT_EQ(DesDecipherHexText("3fa40e8a984d4815", key), "Now is t");
    EXPECT_EQ(DesDecipherHexText("3fA40E8a984d4815", key), "Now is t");
    EXPECT_EQ(DesDecipherHexText(upper, key), "Now is t");
}

TEST(DesHexText, TrailingZeroBytesAreRemoved) {
    const std::string key = "k";
    // Filled with zeros to a whole block, and a plain text that itself ends in zeros.
    EXPECT_EQ(DesDecipherText(Encipher(std::string("123456\0\0", 8), key), key), "123456");
    // The last block is all zeros and is removed whole. The zeros ending the first block stay
    // because other bytes follow them.
    EXPECT_EQ(DesDecipherText(
                  Encipher(std::string("12\0\0\0\0\0\0abcdefgh\0\0\0\0\0\0\0\0", 24), key), key),
              std::string("12\0\0\0\0\0\0abcdefgh", 16));
    // Zeros inside stay.
    EXPECT_EQ(DesDecipherText(Encipher(std::string("a\0b\0c\0d\0", 8), key), key),
              std::string("a\0b\0c\0d", 7));
}

TEST(DesHexText, NonHexCharacterFailsBeforeDeciphering) {
    // A space, 'G', 'g', 'x' or '-' inside the read digits throws. In the last string the '-' is
    // at position 16, the start of the ninth pair.
    const char* bad[] = {"3FA40E8A984D481G", "3FA40E8A 84D4815", "g0", "0x", "3FA40E8A984D4815-0"};
    for (const char* hex : bad) {
        SCOPED_TRACE(hex);
        try {
            DesDecipherHexText(hex, "key");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Error: not a Hex String");
            EXPECT_NE(dynamic_cast<const NotHexStringError*>(&error), nullptr);
        }
    }
    // An odd last character is never read, so it cannot fail.
    EXPECT_NO_THROW(DesDecipherHexText("3FA40E8A984D4815G", "key"));
}

TEST(DesHexText, HexTextValue) {
    // Reads each digit as hex in either case, shifting left four bits per digit. Past 8 digits the
    // high ones fall off, so "123456789" keeps 0x23456789. A sign or a NUL byte throws.
    EXPECT_EQ(HexTextValue(""), 0u);
    EXPECT_EQ(HexTextValue("0"), 0u);
    EXPECT_EQ(HexTextValue("ff"), 255u);
    EXPECT_EQ(HexTextValue("Ab"), 0xABu);
    EXPECT_EQ(HexTextValue("DEADbeef"), 0xDEADBEEFu);
    EXPECT_EQ(HexTextValue("123456789"), 0x23456789u); // wraps modulo 2^32
    EXPECT_THROW(HexTextValue("+1"), NotHexStringError);
    EXPECT_THROW(HexTextValue(std::string_view("1\0", 2)), NotHexStringError);
}

} // namespace
