// Texts and formats the service peer writes into its responses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Local time as 14 digits, YYYYMMDDhhmmss.
std::string PackTimeText(std::int64_t unixSeconds);

// True when latest is a dotted version (1.0.2.0) above current; a current text that is no
// version counts as older.
bool IsNewerVersion(std::string_view latest, std::string_view current);

// Cents as yuan with two decimals: 1 gives "0.01", 123456 gives "1234.56".
std::string YuanText(std::int64_t cents);

// A decimal number of at most 9 digits with nothing around it; nothing otherwise.
std::optional<std::uint32_t> ParseDecimal(std::string_view text);

// Back-to-back records of recordSize bytes cut into pages of at most perPage records; one
// empty page when there are none, since a paged answer always has a page 0.
std::vector<std::string> SplitRecordPages(std::string_view records, std::size_t recordSize,
                                          std::size_t perPage);
