// The widget boundary of our 8-bit text: the core holds GBK bytes, the widgets show QString.
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString FromGbk(std::string_view gbk);
// A character that GBK cannot hold becomes "?".
std::string ToGbk(const QString& text);
