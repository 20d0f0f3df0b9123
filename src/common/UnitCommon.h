// Text routines shared by the client's handlers: time text, digit complement, the ID and
// transaction list texts, and the program's version text. Texts are GBK bytes; line breaks
// are CR LF.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Raised by RecordListToStr for a transaction record it cannot format; the caller drops the
// page and the application-wide error handler shows the text.
class RecordFormatError : public std::runtime_error {
public:
    RecordFormatError() : std::runtime_error("Error: not a valid transaction record") {}
};

// "yyyy-mm-dd hh:nn:ss" from 14 digits. Nothing is checked: a shorter text gives shorter
// pieces with every separator in place; bytes after the 14th are ignored.
std::string PackTimeToStr(std::string_view time);

// Each byte that is a decimal digit d becomes 9 - d, every other byte "9"; the length stays.
std::string ComplementDigits(std::string_view text);

// 12-byte NewIDRec records as "ID[password]；", a line break after every 10th record. Empty
// when the length is 0 or not a whole multiple of 12.
std::string NewIDListToStr(std::string_view records);

// 17-byte IDListRec records as "ID[password type-name category]；" with nothing between the
// three inside the brackets, a line break after every 10th record. Empty when the length is
// 0 or not a whole multiple of 17.
std::string IDListToStr(std::string_view records);

// Column header above the lines of RecordListToStr, 87 bytes: "交易时间", 15 spaces, "交易金额",
// 2 spaces, "订单号", 10 spaces, "微信交易单号", 18 spaces, "订单描述" (GBK bytes).
inline constexpr std::string_view RecordListHeader =
    "\xBD\xBB\xD2\xD7\xCA\xB1\xBC\xE4"
    "               "
    "\xBD\xBB\xD2\xD7\xBD\xF0\xB6\xEE"
    "  "
    "\xB6\xA9\xB5\xA5\xBA\xC5"
    "          "
    "\xCE\xA2\xD0\xC5\xBD\xBB\xD2\xD7\xB5\xA5\xBA\xC5"
    "                  "
    "\xB6\xA9\xB5\xA5\xC3\xE8\xCA\xF6";
static_assert(RecordListHeader.size() == 87);

// Transaction records (separated by 0x01, fields by 0x02; CR and LF break as well) as aligned
// lines: time, amount in yuan right-aligned to 10 bytes after "￥", order number, WeChat
// transaction number, description, joined by two spaces. Lines are joined by line breaks,
// none after the last. Throws RecordFormatError for a record with fewer than five fields or
// an amount that is not a whole decimal number (an optional sign and digits, 64-bit).
std::string RecordListToStr(std::string_view records);

// The program's version: four numbers from 0 to 65535 joined by ".", e.g. "1.0.0.1";
// "0.0.0.0" when the build carries no version.
std::string GetFileVersionText();

// Four numbers from a dotted version text; missing parts, and parts that are not numbers of
// 0 to 65535, count as 0, and parts after the fourth are ignored.
std::string FormatVersionText(std::string_view version);
