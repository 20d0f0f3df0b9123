/*
 * Cuts the text into views at each break in one pass; the views point into the caller's text.
 */
#include "TextLines.h"

std::vector<std::string_view> SplitLines(std::string_view text, char extraBreak) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n' &&
               text[end] != extraBreak) {
            ++end;
        }
        lines.push_back(text.substr(start, end - start));
        // CR then LF is one break, so "a\r\nb" gives two lines, not an empty one between them.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') {
            ++end;
        }
        start = end + 1;
    }
    return lines;
}
