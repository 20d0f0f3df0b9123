// The service's own formats: amounts, numbers from requests, paging, and the enciphered
// verification code read back the way the client reads it.
#include "ServiceText.h"

#include "Des.h"
#include "SmsCodeCipher.h"

#include <gtest/gtest.h>

namespace {

// Cents become yuan with exactly two decimals, so 123456 gives 1234.56. A negative amount keeps
// its sign in front, so -150 gives -1.50.
TEST(ServiceText, YuanHasTwoDecimals) {
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0.00"},         {1, "0.01"},
                                                          {99, "0.99"},        {100, "1.00"},
                                                          {123456, "1234.56"}, {-150, "-1.50"}};
    for (const auto& [cents, text] : cases) {
        EXPECT_EQ(YuanText(cents), text) << cents;
    }
}

// Only plain digits are accepted. Signs, spaces, hex prefixes and letters fail, and so do empty
// text and ten digits, while nine digits pass.
TEST(ServiceText, DecimalsFromRequestsAreStrict) {
    EXPECT_EQ(ParseDecimal("12"), 12u);
    EXPECT_EQ(ParseDecimal("0"), 0u);
    EXPECT_EQ(ParseDecimal("999999999"), 999999999u);
    for (const char* bad : {"", "-1", "+1", " 1", "1 ", "1a", "0x1", "1234567890"}) {
        EXPECT_FALSE(ParseDecimal(bad)) << bad;
    }
}

// Seven 2-byte records at three records a page give pages of 6, 6 and 2 bytes. Six records fill
// exactly two pages, and empty input still yields one empty page.
TEST(ServiceText, RecordsSplitIntoWholePages) {
    const std::string seven(7 * 2, 'r');
    const auto pages = SplitRecordPages(seven, 2, 3);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].size(), 6u);
    EXPECT_EQ(pages[2].size(), 2u);
    EXPECT_EQ(SplitRecordPages(std::string(6 * 2, 'r'), 2, 3).size(), 2u);
    EXPECT_EQ(SplitRecordPages("", 2, 3), std::vector<std::string>{""});
}

// Each six-digit code enciphers to 16 hex characters, one 8-byte DES block. Deciphering with the
// same key returns the code, and a different key must not.
TEST(SmsCodeCipher, ClientDeciphersTheCode) {
    for (const char* key : {"12345678", "87654321", "00000000"}) {
        for (const char* code : {"000000", "123456", "999999"}) {
            const std::string hex = EncipherSmsCode(code, key);
            EXPECT_EQ(hex.size(), 16u);
            EXPECT_EQ(DesDecipherHexText(hex, key), code) << key;
        }
    }
    EXPECT_NE(DesDecipherHexText(EncipherSmsCode("123456", "12345678"), "22345678"), "123456");
}

} // namespace
