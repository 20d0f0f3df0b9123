// One line per event on standard output, with a time stamp, flushed at once so that a
// supervising program sees it immediately.
#pragma once

#include <string>

void LogEvent(const std::string& text);
