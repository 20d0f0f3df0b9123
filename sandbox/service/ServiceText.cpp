#include "ServiceText.h"

#include <charconv>
#include <ctime>
#include <optional>
#include <vector>

namespace {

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
    const auto currentNumbers = VersionNumbers(current);
    if (!currentNumbers) {
        return true;
    }
    // Missing trailing parts count as 0: 1.2 equals 1.2.0.0.
    const std::size_t length = std::max(latestNumbers->size(), currentNumbers->size());
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned long a = i < latestNumbers->size() ? (*latestNumbers)[i] : 0;
        const unsigned long b = i < currentNumbers->size() ? (*currentNumbers)[i] : 0;
        if (a != b) {
            return a > b;
        }
    }
    return false;
}
