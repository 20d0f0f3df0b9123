/*
 * Parses decimal text with std::from_chars after dropping one leading plus sign, and picks out the
 * last page of a paged answer.
 */
#include "IntText.h"

#include <charconv>

int IntOrZero(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Example: "12a" stops before the end and " 7" fails at the blank; both give 0.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return value;
}

bool IsLastPage(int index, int count) {
    return count >= 1 && index == count - 1;
}
