// Test texts are written in UTF-8; the routines work on GBK bytes.
#pragma once

#include "CodePage.h"

#include <string>

inline std::string Gbk(std::string_view utf8) {
    return Utf8ToGbk(utf8);
}
