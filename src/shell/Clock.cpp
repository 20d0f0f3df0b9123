/*
 * Reads the steady clock in milliseconds unless a test has installed its own source, held in a
 * function-local static.
 */
#include "Clock.h"

#include <chrono>
#include <utility>

namespace {

std::uint32_t SystemTicks() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps about every 49.7 days.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::function<std::uint32_t()>& TickSource() {
    static std::function<std::uint32_t()> source;
    return source;
}

} // namespace

std::uint32_t GetTickCount() {
    const auto& source = TickSource();
    return source ? source() : SystemTicks();
}

std::function<std::uint32_t()> SetTickSource(std::function<std::uint32_t()> source) {
    // std::exchange hands back the previous source, so a test can put it back when done.
    return std::exchange(TickSource(), std::move(source));
}
