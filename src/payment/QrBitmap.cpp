/*
 * Turns a link into a QR code image with libqrencode and paints it into the shared QrBitmap.
 * MakeQrBitmap converts the GBK link to UTF-8. QrTextToBitmap copies it into a bounded, zero-ended
 * buffer and asks the encoder for a symbol. RenderQrSymbol paints into a local image and copies it
 * into QrBitmap only after its allocations have succeeded.
 */
#include "QrBitmap.h"

#include "CodePage.h"
#include "SilentAbort.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

std::unique_ptr<QImage> QrBitmap;

namespace {

// Far more than the largest symbol holds; a text whose UTF-8 form (with its terminating
// zero) does not fit could never be encoded.
constexpr std::size_t TextBufferSize = 113440;

struct QrSymbolFree {
    void operator()(QRcode* symbol) const { QRcode_free(symbol); }
};
using QrSymbolPtr = std::unique_ptr<QRcode, QrSymbolFree>;

// Pixel bytes of a 24-bit QImage row: red, green, blue.
std::array<uchar, 3> PixelBytes(TColor colour) {
    // Red is the low byte, so 0x0000FF gives {0xFF, 0, 0}, which is the byte order of
    // Format_RGB888.
    return {static_cast<uchar>(colour & 0xFF), static_cast<uchar>((colour >> 8) & 0xFF),
            static_cast<uchar>((colour >> 16) & 0xFF)};
}

void FillPixels(uchar* row, int count, const std::array<uchar, 3>& pixel) {
    for (int i = 0; i < count; ++i) {
        std::memcpy(row + static_cast<std::ptrdiff_t>(i) * 3, pixel.data(), 3);
    }
}

} // namespace

void MakeQrBitmap(const std::string& link) {
    if (!QrBitmap) {
        QrBitmap = std::make_unique<QImage>();
    }
    const QString text = QString::fromUtf8(GbkToUtf8(link));
    QrTextToBitmap(text, 2, 4, QR_ECLEVEL_L, true, clBlack, clWhite);
}

void QrTextToBitmap(const QString& text, int margin, int moduleSize, int level, bool caseSensitive,
                    TColor foreground, TColor background) {
    std::vector<char> buffer(TextBufferSize, '\0');
    const QByteArray utf8 = text.toUtf8();
    // Using >= keeps a byte for the terminating zero: 113439 bytes fit, but 113440 do not.
    if (static_cast<std::size_t>(utf8.size()) >= buffer.size()) {
        throw EAbort();
    }
    std::copy(utf8.begin(), utf8.end(), buffer.begin());
    // Version 1 is only the smallest allowed; the encoder picks a larger one when the text needs
    // it.
    const QrSymbolPtr symbol(QRcode_encodeString(buffer.data(), 1, static_cast<QRecLevel>(level),
                                                 QR_MODE_8, caseSensitive ? 1 : 0));
    if (!symbol) {
        throw EAbort();
    }
    RenderQrSymbol(*symbol, margin, moduleSize, foreground, background);
}

void RenderQrSymbol(const QRcode& symbol, int margin, int moduleSize, TColor foreground,
                    TColor background) {
    const int width = symbol.width;
    // Example: a version-1 symbol is 21 modules wide, so margin 2 and module size 4 give (21 + 4)
    // * 4 = 100 pixels.
    const int side = (width + 2 * margin) * moduleSize;
    QImage image(side, side, QImage::Format_RGB888);
    if (image.isNull()) {
        throw std::bad_alloc();
    }
    // QImage rows may be padded, so each row is reached through scanLine and only side * 3 pixel
    // bytes are copied.
    const auto rowBytes = static_cast<std::size_t>(side) * 3;
    const std::array<uchar, 3> light = PixelBytes(background);
    const std::array<uchar, 3> dark = PixelBytes(foreground);

    // Background: one row painted, the others copied from it.
    FillPixels(image.scanLine(0), side, light);
    for (int y = 1; y < side; ++y) {
        std::memcpy(image.scanLine(y), image.scanLine(0), rowBytes);
    }
    // Each module row is drawn into its first pixel row and copied into the rows below it.
    for (int y = 0; y < width; ++y) {
        const int top = (y + margin) * moduleSize;
        uchar* row = image.scanLine(top);
        const unsigned char* modules = symbol.data + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // Only bit 0 marks a dark module; libqrencode keeps its own flags in the other bits.
            if ((modules[x] & 1) != 0) {
                // Module x lies margin modules in, at pixel (margin + x) * moduleSize, three bytes
                // to a pixel.
                FillPixels(row + static_cast<std::ptrdiff_t>(margin + x) * moduleSize * 3,
                           moduleSize, dark);
            }
        }
        for (int copy = 1; copy < moduleSize; ++copy) {
            std::memcpy(image.scanLine(top + copy), row, rowBytes);
        }
    }

    if (!QrBitmap) {
        QrBitmap = std::make_unique<QImage>();
    }
    // The shared image is replaced only when its size or format differs; otherwise its pixels are
    // overwritten in place.
    if (QrBitmap->size() != image.size() || QrBitmap->format() != image.format()) {
        QImage resized(side, side, QImage::Format_RGB888);
        if (resized.isNull()) {
            throw std::bad_alloc();
        }
        *QrBitmap = std::move(resized);
    }
    for (int y = 0; y < side; ++y) {
        std::memcpy(QrBitmap->scanLine(y), image.constScanLine(y), rowBytes);
    }
}
