// Texts and formats the service peer writes into its responses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Local time as 14 digits, YYYYMMDDhhmmss.
std::string PackTimeText(std::int64_t unixSeconds);

// True when latest is a dotted version (1.0.2.0) above current; a current text that is no
// version counts as older.
bool IsNewerVersion(std::string_view latest, std::string_view current);
