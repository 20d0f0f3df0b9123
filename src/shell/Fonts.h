// The faces of the client's windows. "宋体" is a Song face: SimSun where installed, else the
// Noto Serif CJK face; the activity log needs a monospaced face in which a Chinese character
// is exactly two columns wide, so that tables line up.
#pragma once

#include <QFont>

QFont SongFont(int pixelSize);
QFont LogFont(int pixelSize);
