/*
 * Formats and parses the texts in service packets: local timestamps, dotted version comparison,
 * cent amounts as yuan, strict decimal fields, and the cutting of packed records into pages. Each
 * function stands alone and keeps no state.
 */
#include "ServiceText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

namespace {

// Splits on dots into numbers. Any empty part or part with a non-digit, as in 1..2, 1.2. or 1.x,
// makes the whole text no version.
std::optional<std::vector<unsigned long>> VersionNumbers(std::string_view text) {
    std::vector<unsigned long> numbers;
    while (true) {
        const auto dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        unsigned long value = 0;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || result.ec != std::errc() || result.ptr != part.data() + part.size()) {
            return std::nullopt;
        }
        numbers.push_back(value);
        if (dot == std::string_view::npos) {
            return numbers;
        }
        text.remove_prefix(dot + 1);
    }
}

} // namespace

std::string PackTimeText(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // localtime_r fills the calendar fields in the server's time zone.
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return text;
}

bool IsNewerVersion(std::string_view latest, std::string_view current) {
    const auto latestNumbers = VersionNumbers(latest);
    if (!latestNumbers) {
        return false;
    }
    // An unreadable current version loses to any readable latest; for example, latest 1.0 against
    // current abc counts as newer.
    const auto currentNumbers = VersionNumbers(current);
    if (!currentNumbers) {
        return true;
    }
    // Missing trailing parts count as 0: 1.2 equals 1.2.0.0.
    const std::size_t length = std::max(latestNumbers->size(), currentNumbers->size());
    // Example: 1.2.1 against 1.2 compares 1 with the padded 0 at the third place and returns true.
    // Equal lists fall through to false.
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned long a = i < latestNumbers->size() ? (*latestNumbers)[i] : 0;
        const unsigned long b = i < currentNumbers->size() ? (*currentNumbers)[i] : 0;
        if (a != b) {
            return a > b;
        }
    }
    return false;
}

std::string YuanText(std::int64_t cents) {
    const char* sign = cents < 0 ? "-" : "";
    // Negating in unsigned arithmetic keeps the lowest int64 value from overflowing; -5 gives
    // magnitude 5 and the text -0.05.
    const std::uint64_t magnitude =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    char text[32];
    std::snprintf(text, sizeof text, "%s%llu.%02llu", sign,
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    return text;
}

std::optional<std::uint32_t> ParseDecimal(std::string_view text) {
    std::uint32_t value = 0;
    const auto* end = text.data() + text.size();
    // Nine digits at most keep the value below 1,000,000,000, inside uint32. The first-character
    // check turns away signs and spaces. Leading zeros pass, so 007 gives 7.
    if (text.empty() || text.size() > 9 || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string> SplitRecordPages(std::string_view records, std::size_t recordSize,
                                          std::size_t perPage) {
    std::vector<std::string> pages;
    // A perPage of 0 counts as 1. Example: 5 records of 10 bytes with perPage 2 give pages of 20,
    // 20 and 10 bytes.
    const std::size_t pageBytes = recordSize * std::max<std::size_t>(perPage, 1);
    for (std::size_t at = 0; at < records.size(); at += pageBytes) {
        pages.emplace_back(records.substr(at, pageBytes));
    }
    // Empty input still yields one empty page.
    if (pages.empty()) {
        pages.emplace_back();
    }
    return pages;
}
