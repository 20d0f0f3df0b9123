/*
 * Converts the image to 24-bit RGB, wraps its pixels and row stride in a ZXing view, and asks
 * ZXing for QR codes only, returning the decoded raw bytes as a string or nullopt when nothing
 * valid is found.
 */
#include "QrDecode.h"

#include <ZXing/ReadBarcode.h>

std::optional<std::string> DecodeQr(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const ZXing::ImageView view(rgb.constBits(), rgb.width(), rgb.height(), ZXing::ImageFormat::RGB,
                                static_cast<int>(rgb.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid()) {
        return std::nullopt;
    }
    const ZXing::ByteArray& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}
