/*
 * Builds a new QFont at the given pixel size for each call. Each font names a Windows face first
 * and a Noto CJK face second, and its style hint is the last fallback when neither face is
 * installed.
 */
#include "Fonts.h"

#include <QStringList>

QFont SongFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")});
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    return font;
}

QFont LogFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("NSimSun"), QStringLiteral("Noto Sans Mono CJK SC")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    return font;
}

QFont YaHeiFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
