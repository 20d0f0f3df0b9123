#include "CodePage.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(CodePage, RoundTripKeepsTextAndBytes) {
    const std::string utf8 = "交易金额 ￥12.34；ID[abc]、服务型 \r\n";
    const std::string gbk = Utf8ToGbk(utf8);
    EXPECT_EQ(gbk, "\xBD\xBB\xD2\xD7\xBD\xF0\xB6\xEE \xA3\xA4"
                   "12.34\xA3\xBB"
                   "ID[abc]\xA1\xA2\xB7\xFE\xCE\xF1\xD0\xCD \r\n");
    EXPECT_EQ(GbkToUtf8(gbk), utf8);
    EXPECT_EQ(Utf8ToGbk(std::string("a\0b", 3)), std::string("a\0b", 3));
    EXPECT_EQ(Utf8ToGbk(""), "");
    EXPECT_EQ(GbkToUtf8(""), "");
}

TEST(CodePage, WhatGbkCannotHoldBecomesQuestionMark) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\xF0\x9F\x98\x80z", "a?z"},      // emoji: valid UTF-8, no GBK form
        {"\xE0\xB8\x81\xED\x95\x9C", "??"}, // Thai and Hangul letters
        {"a\xFF"
         "b",
         "a?b"},                                 // a byte that never starts UTF-8
        {"\xE4\xB8", "?"},                       // a character cut off at the end: one "?"
        {"\xE4\xB8z\xE4\xB8\xAD", "?z\xD6\xD0"}, // cut off in the middle, then "中"
        {"\xC0\x80", "??"},                      // overlong form: two bad bytes
        {"\x80\x80\x80", "???"},                 // stray continuation bytes
    };
    for (const auto& [utf8, gbk] : cases) {
        SCOPED_TRACE(testing::PrintToString(utf8));
        EXPECT_EQ(Utf8ToGbk(utf8), gbk);
    }
}

TEST(CodePage, InvalidGbkBecomesReplacementCharacter) {
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(GbkToUtf8("a\xFF"
                        "b"),
              "a" + fffd + "b");
    // A broken pair: the lead byte is replaced, the ASCII byte after it is kept.
    EXPECT_EQ(GbkToUtf8("\x81\x7F"
                        "c"),
              fffd + "\x7F" + "c");
    // A lead byte at the very end.
    EXPECT_EQ(GbkToUtf8("\xD6\xD0\xD6"), "中" + fffd);
}

} // namespace
