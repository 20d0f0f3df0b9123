// The millisecond tick count of the running system, through one replaceable source so that
// tests can move time (the verification code's validity depends on it).
#pragma once

#include <cstdint>
#include <functional>

// Milliseconds since an arbitrary start, wrapping modulo 2^32.
std::uint32_t GetTickCount();

// Replaces the source of GetTickCount; an empty function restores the system clock.
// Returns the source that was in place.
std::function<std::uint32_t()> SetTickSource(std::function<std::uint32_t()> source);
