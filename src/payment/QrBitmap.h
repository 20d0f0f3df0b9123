// The payment link as a QR code image: a white quiet zone around black square modules, in
// one image that the whole program shares and the payment window copies from.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>
#include <qrencode.h>
#include <string>

// A 24-bit colour value: red in the lowest byte, green in the middle, blue in the highest.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// The shared image, created empty by the first MakeQrBitmap and kept until the program ends.
// Each rendering resizes it and overwrites all of its pixels.
extern std::unique_ptr<QImage> QrBitmap;

// Renders the link (GBK bytes) into QrBitmap: margin 2 modules, 4 pixels a module, level L,
// case-sensitive, black on white. A link the encoder cannot take (empty, or more than the
// largest symbol holds) raises EAbort and leaves QrBitmap as it was.
void MakeQrBitmap(const std::string& link);

// Encodes the text as UTF-8 from version 1 up and renders the symbol; EAbort when the
// encoder returns no symbol. The symbol is released also when rendering fails.
void QrTextToBitmap(const QString& text, int margin, int moduleSize, int level, bool caseSensitive,
                    TColor foreground, TColor background);

// Draws the symbol into a side x side image, side = (width + 2 margin) x module size, and
// copies it into QrBitmap.
void RenderQrSymbol(const QRcode& symbol, int margin, int moduleSize, TColor foreground,
                    TColor background);
