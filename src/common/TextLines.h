// Splitting a text into lines the way the service's list fields are read.
#pragma once

#include <string_view>
#include <vector>

// Lines end at CR, LF, CR LF or the byte extraBreak (the field's own separator, which reads
// as a line break). A break at the very end makes no empty line after it, so an empty text
// has no lines, but a break between two others leaves an empty line.
std::vector<std::string_view> SplitLines(std::string_view text, char extraBreak);
