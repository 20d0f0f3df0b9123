// The QR code image of a payment link: its size, quiet zone and modules, read back by a
// decoder as a phone would.
#include "QrBitmap.h"

#include "CodePage.h"
#include "QrDecode.h"
#include "SilentAbort.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int Border = 8; // margin 2 x module size 4
constexpr int Module = 4;

bool IsWhite(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// Every module is a uniform square of pure black or pure white, and the quiet zone is white.
void ExpectCleanModules(const QImage& image) {
    const int side = image.width();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255))
                << "pixel " << x << "," << y;
            const bool border =
                x < Border || y < Border || x >= side - Border || y >= side - Border;
            if (border) {
                ASSERT_TRUE(IsWhite(image, x, y)) << "quiet zone at " << x << "," << y;
                continue;
            }
            const int left = Border + (x - Border) / Module * Module;
            const int top = Border + (y - Border) / Module * Module;
            ASSERT_EQ(pixel, image.pixel(left, top)) << "module at " << x << "," << y;
        }
    }
}

} // namespace

TEST(QrBitmap, LinksRenderAtTheirSymbolSizeAndDecodeBack) {
    struct Case {
        std::string Link;
        int Side;
    };
    const Case cases[] = {
        {std::string(17, 'q'), 100},                       // version 1, 21 modules
        {"weixin://wxpay/bizpayurl?pr=abcdefg", 132},      // 35 characters: version 3
        {std::string(35, 'z'), 132},                       // lower case is not folded
        {"HTTP://PAY.EXAMPLE/ORDER/20170608160232001", 0}, // alphanumeric segments
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Link);
        MakeQrBitmap(c.Link);
        ASSERT_TRUE(QrBitmap);
        const QImage& image = *QrBitmap;
        EXPECT_EQ(image.format(), QImage::Format_RGB888);
        EXPECT_EQ(image.width(), image.height());
        if (c.Side != 0) {
            EXPECT_EQ(image.width(), c.Side);
        }
        EXPECT_EQ((image.width() - 2 * Border) % Module, 0);
        ExpectCleanModules(image);
        // The three finder patterns' outer corners lie right inside the quiet zone.
        const int far = image.width() - Border - 1;
        EXPECT_FALSE(IsWhite(image, Border, Border));
        EXPECT_FALSE(IsWhite(image, far, Border));
        EXPECT_FALSE(IsWhite(image, Border, far));
        EXPECT_EQ(DecodeQr(image), c.Link);
    }
}

TEST(QrBitmap, UpperAndLowerCaseGiveDifferentSymbols) {
    MakeQrBitmap("pay.example/abc");
    const QImage lower = QrBitmap->copy();
    MakeQrBitmap("PAY.EXAMPLE/ABC");
    EXPECT_NE(lower, *QrBitmap);
    EXPECT_EQ(DecodeQr(lower), "pay.example/abc");
}

TEST(QrBitmap, NonAsciiTextIsEncodedAsUtf8) {
    const std::string utf8 = "http://pay.example/订单?说明=购买ID";
    MakeQrBitmap(Utf8ToGbk(utf8));
    EXPECT_EQ(DecodeQr(*QrBitmap), utf8);
}

TEST(QrBitmap, ALinkThatCannotBeEncodedAbortsSilentlyAndKeepsTheImage) {
    MakeQrBitmap("https://pay.example/previous");
    const QImage before = QrBitmap->copy();
    // Empty; one byte more than a version-40 symbol holds at level L; far beyond the text
    // buffer.
    for (const std::string& link :
         {std::string(), std::string(2954, 'a'), std::string(200000, 'a')}) {
        SCOPED_TRACE(link.size());
        EXPECT_THROW(MakeQrBitmap(link), EAbort);
        EXPECT_EQ(*QrBitmap, before);
    }
    // The largest 8-bit text that fits still renders: version 40, 177 modules.
    MakeQrBitmap(std::string(2953, 'a'));
    EXPECT_EQ(QrBitmap->width(), (177 + 4) * 4);
}

TEST(QrBitmap, ASmallerRenderingReplacesTheWholeImage) {
    MakeQrBitmap(std::string(100, 'x'));
    EXPECT_EQ(QrBitmap->width(), 164); // version 5
    MakeQrBitmap("short");
    EXPECT_EQ(QrBitmap->size(), QSize(100, 100));
    ExpectCleanModules(*QrBitmap);
    EXPECT_EQ(DecodeQr(*QrBitmap), "short");
}
