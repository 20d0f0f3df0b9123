// FromGbk decodes through a table that it reads from GbkToUtf8 once; it must agree with that
// conversion byte for byte, for valid and broken text alike.
#include "TextCodec.h"

#include "CodePage.h"

#include <gtest/gtest.h>
#include <random>

namespace {

QString ByIconv(const std::string& gbk) {
    return QString::fromStdString(GbkToUtf8(gbk));
}

} // namespace

TEST(TextCodec, FromGbkAgreesWithGbkToUtf8OnEveryOneAndTwoByteText) {
    for (unsigned first = 0; first < 256; ++first) {
        const std::string one(1, static_cast<char>(first));
        ASSERT_EQ(FromGbk(one), ByIconv(one)) << first;
        for (unsigned second = 0; second < 256; ++second) {
            const std::string two = one + static_cast<char>(second);
            ASSERT_EQ(FromGbk(two), ByIconv(two)) << first << " " << second;
        }
    }
}

TEST(TextCodec, FromGbkAgreesWithGbkToUtf8OnMixedText) {
    EXPECT_EQ(FromGbk("\xD6\xD0\xCE\xC4 abc\r\n"), QStringLiteral("中文 abc\r\n"));
    EXPECT_EQ(FromGbk(std::string("a\0b", 3)), QStringView(u"a\0b", 3).toString());
    EXPECT_EQ(FromGbk(""), QString());
    // Runs of lead bytes, trail bytes, ASCII and broken pairs, in random order.
    const std::string pieces[] = {"\xD6\xD0", "\xA3\xBB", "\x81", "\xFE", "\x80",     "\xFF",
                                  "\x40",     "A",        "\r\n", "\x7F", "\xA1\xA1", "\x81\x30"};
    std::mt19937 random(20260102);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int count = static_cast<int>(random() % 12);
        for (int i = 0; i < count; ++i) {
            text += pieces[random() % std::size(pieces)];
        }
        ASSERT_EQ(FromGbk(text), ByIconv(text))
            << QByteArray::fromStdString(text).toHex().toStdString();
    }
}
