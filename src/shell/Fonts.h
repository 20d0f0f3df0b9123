// The faces of the client's windows. "宋体" is a Song face: SimSun where installed, else the
// Noto Serif CJK face; the activity log needs a monospaced face in which a Chinese character
// is exactly two columns wide, so that tables line up. "微软雅黑" is Microsoft YaHei, else the
// Noto Sans CJK face.
#pragma once

#include <QFont>

QFont SongFont(int pixelSize);
QFont LogFont(int pixelSize);
QFont YaHeiFont(int pixelSize, bool bold);
