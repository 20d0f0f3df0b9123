/*
 * Replaces each digit d by 9 - d and each other byte by "9", so "07a" becomes "929".
 */
#include "UnitCommon.h"

std::string ComplementDigits(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const int value = c >= '0' && c <= '9' ? c - '0' : 0;
        out.push_back(static_cast<char>('0' + 9 - value));
    }
    return out;
}
