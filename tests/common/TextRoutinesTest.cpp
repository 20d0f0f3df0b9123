/*
 * Covers small text helpers with edge inputs: PackTimeToStr, digit complementing, four-part
 * version text and SplitLines.
 */
#include "TextLines.h"
#include "UnitCommon.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(PackTimeToStr, FormatsAndToleratesAnyLength) {
    // Separators go at fixed positions of a 14-character time. Characters past 14 are dropped, and
    // missing ones leave the separators in place, so "2017061" gives "2017-06-1 ::".
    const std::pair<std::string, std::string> cases[] = {
        {"20170608153332", "2017-06-08 15:33:32"},
        {"20170608153332999", "2017-06-08 15:33:32"},
        {"201706081533", "2017-06-08 15:33:"},
        {"2017061", "2017-06-1 :"
                    ":"},
        {"", "-- ::"},
    };
    for (const auto& [time, text] : cases) {
        EXPECT_EQ(PackTimeToStr(time), text) << time;
    }
}

TEST(ComplementDigits, DigitsAreComplementedOthersBecomeNine) {
    // Each digit d becomes 9 - d, so 1 gives 8 and 3 gives 6.
    EXPECT_EQ(ComplementDigits("13800138000"), "86199861999");
    EXPECT_EQ(ComplementDigits("0123456789"), "9876543210");
    EXPECT_EQ(ComplementDigits("+86 1x"), "913989");
    EXPECT_EQ(ComplementDigits("\xD6\xD0"), "99"); // a GBK character is two bytes
    EXPECT_EQ(ComplementDigits(""), "");
}

TEST(VersionText, BuildVersionAsFourNumbers) {
    EXPECT_EQ(GetFileVersionText(), WB_EXPECTED_VERSION);
    // Missing parts become 0 and parts past the fourth are dropped. A part that is empty, or not a
    // number in 0..65535, also becomes 0.
    const std::pair<std::string, std::string> cases[] = {
        {"1.0.0.1", "1.0.0.1"},   {"2.3", "2.3.0.0"},   {"", "0.0.0.0"},
        {"1.2.3.4.5", "1.2.3.4"}, {"1.x.3", "1.0.3.0"}, {"65535.65536", "65535.0.0.0"},
        {"-1.2", "0.2.0.0"},      {"1..2", "1.0.2.0"},
    };
    for (const auto& [version, text] : cases) {
        EXPECT_EQ(FormatVersionText(version), text) << version;
    }
}

TEST(SplitLines, BreaksAtCrLfCrLfAndTheSeparator) {
    using Lines = std::vector<std::string_view>;
    EXPECT_EQ(SplitLines("", '\x01'), Lines{});
    EXPECT_EQ(SplitLines("a", '\x01'), Lines{"a"});
    EXPECT_EQ(SplitLines("a\x01", '\x01'), Lines{"a"});
    EXPECT_EQ(SplitLines("a\x01\x01"
                         "b",
                         '\x01'),
              (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd", '\x01'), (Lines{"a", "b", "c", "d"}));
    // LF followed by CR counts as two breaks, so "a\n\r" gives "a" and an empty line. A break at
    // the very end adds no empty line.
    EXPECT_EQ(SplitLines("a\n\r", '\x01'), (Lines{"a", ""}));
    EXPECT_EQ(SplitLines("\x01", '\x01'), Lines{""});
}

} // namespace
