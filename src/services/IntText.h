// Reading numbers that the service and the user write as decimal text.
#pragma once

#include <string_view>

// The whole text as a decimal integer with an optional sign; 0 when it is anything else
// (empty, blanks, letters, out of range).
int IntOrZero(std::string_view text);

// Whether a page of a paged response ends its answer: the one whose index is one less than
// the page count. A count below 1 never ends, so such an answer is never logged.
bool IsLastPage(int index, int count);
