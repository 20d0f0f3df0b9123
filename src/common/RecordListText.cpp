/*
 * Renders a packed transaction list as GBK text, one line per record separated by CRLF: the time
 * as PackTimeToStr gives it, the amount right-aligned, then order number, transaction number and
 * description, all joined by two spaces. A malformed record throws RecordFormatError.
 */
#include "GbkLiterals.h"
#include "ServiceRecords.h"
#include "TextLines.h"
#include "UnitCommon.h"

#include <charconv>
#include <cstdint>

namespace {

// Example: ￥12.34 is 2 + 5 = 7 bytes and gets three leading spaces; a longer amount such as
// ￥123456789.00 stays unpadded past the width.
constexpr std::size_t AmountWidth = 10; // bytes; "￥" counts as two
constexpr std::string_view ColumnJoin = "  ";

// Cents as "￥" and yuan with two decimals, e.g. 1234 -> ￥12.34, -150 -> ￥-1.50, padded
// on the left with spaces to AmountWidth bytes (never cut).
std::string AmountText(std::string_view cents) {
    bool negative = false;
    if (!cents.empty() && (cents.front() == '-' || cents.front() == '+')) {
        negative = cents.front() == '-';
        cents.remove_prefix(1);
    }
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(cents.data(), cents.data() + cents.size(), magnitude);
    // A negative amount may reach 2^63, so the magnitude of the smallest 64-bit value is accepted;
    // a lone sign or trailing bytes fail.
    const std::uint64_t limit = negative ? 0x8000'0000'0000'0000u : 0x7FFF'FFFF'FFFF'FFFFu;
    if (cents.empty() || error != std::errc() || end != cents.data() + cents.size() ||
        magnitude > limit) {
        throw RecordFormatError();
    }
    std::string text(gbk::Yuan);
    // Zero prints unsigned, so "-0" gives ￥0.00.
    if (negative && magnitude != 0) {
        text.push_back('-');
    }
    const std::uint64_t fen = magnitude % 100;
    text.append(std::to_string(magnitude / 100)).append(".");
    text.push_back(static_cast<char>('0' + fen / 10));
    text.push_back(static_cast<char>('0' + fen % 10));
    if (text.size() < AmountWidth) {
        text.insert(0, AmountWidth - text.size(), ' ');
    }
    return text;
}

} // namespace

std::string RecordListToStr(std::string_view records) {
    std::string out;
    bool first = true;
    for (std::string_view record : SplitLines(records, TradeRecordSeparator)) {
        const std::vector<std::string_view> fields = SplitLines(record, TradeFieldSeparator);
        // Fields beyond the fifth are ignored.
        if (fields.size() < 5) {
            throw RecordFormatError();
        }
        const std::string amount = AmountText(fields[1]);
        if (!first) {
            out.append(gbk::LineBreak);
        }
        first = false;
        out.append(PackTimeToStr(fields[0])).append(ColumnJoin).append(amount);
        for (std::size_t i = 2; i < 5; ++i) {
            out.append(ColumnJoin).append(fields[i]);
        }
    }
    return out;
}
