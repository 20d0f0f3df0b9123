// Reads a QR code back from an image, the way a phone would see it.
#pragma once

#include <QImage>
#include <optional>
#include <string>

// The decoded bytes of the one QR code in the image; none when nothing decodes.
std::optional<std::string> DecodeQr(const QImage& image);
