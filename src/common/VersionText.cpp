/*
 * Reads the build's version string as up to four dotted 16-bit numbers and joins them again.
 */
#include "UnitCommon.h"

#include <charconv>
#include <cstdint>

#ifndef WB_PROJECT_VERSION
#define WB_PROJECT_VERSION ""
#endif

std::string FormatVersionText(std::string_view version) {
    std::string out;
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = version.find('.');
        const std::string_view digits = version.substr(0, dot);
        version = dot == std::string_view::npos ? std::string_view() : version.substr(dot + 1);
        std::uint16_t value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Empty text, a value over 65535, a sign, or trailing bytes as in "3a" each give 0.
        if (error != std::errc() || end != digits.data() + digits.size()) {
            value = 0;
        }
        if (part > 0) {
            out.push_back('.');
        }
        out.append(std::to_string(value));
    }
    return out;
}

std::string GetFileVersionText() {
    // The build passes the project's version (CMake's PROJECT_VERSION) to this file only.
    return FormatVersionText(WB_PROJECT_VERSION);
}
