/*
 * Checks a receiver list in a fixed order and turns it into records. A null or empty text gives
 * code 1, more than 80,000 characters gives 2, and any character other than a digit, comma, dot or
 * '#' gives 3. Only after those checks are the comma-separated items read, one at a time. An item
 * either starts with '#' and may carry a number, or is an ID with an optional '.' and sub-number.
 * The first bad item sets its code and ends the walk, keeping the records already read; a complete
 * list ends with code 0.
 */
#include "ReceiverListModel.h"

#include <string>

namespace {

bool IsListCharacter(char c) {
    return (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '#';
}

// A non-empty run of digits whose value is at most bound.
bool ReadNumber(const std::string& digits, std::uint64_t bound, std::uint64_t& value) {
    if (digits.empty()) {
        return false;
    }
    value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > bound) {
            return false;
        }
    }
    return true;
}

// The bound for IDs and for the number after '#'.
constexpr std::uint64_t MaxNumber = 2147483646;

} // namespace

TModelResult ModelExtractItem(const char* text) {
    TModelResult result;
    const std::string list = text != nullptr ? text : "";
    if (list.empty()) {
        result.code = 1;
        return result;
    }
    if (list.size() > 80000) {
        result.code = 2;
        return result;
    }
    for (char c : list) {
        if (!IsListCharacter(c)) {
            result.code = 3;
            return result;
        }
    }
    std::size_t pos = 0;
    for (;;) {
        // Checked before each item, so exactly 5,000 items pass and a 5,001st gives code 4.
        if (result.records.size() >= 5000) {
            result.code = 4;
            return result;
        }
        std::string item;
        const std::size_t comma = list.find(',', pos);
        if (comma != std::string::npos) {
            const std::size_t c = comma - pos;
            // Over 16 characters gives code 5 before a comma and 7 for the last item; an empty
            // item between commas, or a leading comma, gives 6. A trailing comma is accepted: for
            // "12," pos becomes 3, equal to the size, and the loop ends with one record.
            if (c > 16) {
                result.code = 5;
                return result;
            }
            if (c == 0) {
                result.code = 6;
                return result;
            }
            item = list.substr(pos, c);
            pos = comma + 1;
        } else {
            if (list.size() - pos > 16) {
                result.code = 7;
                return result;
            }
            item = list.substr(pos);
            pos = list.size();
        }

        // "#" alone gives kind 0 with number 0 and "#7" gives 7, while "##" or "#1.2" fails
        // ReadNumber with code 8.
        if (item[0] == '#') {
            std::uint64_t number = 0;
            if (item.size() > 1 && !ReadNumber(item.substr(1), MaxNumber, number)) {
                result.code = 8;
                return result;
            }
            result.records.push_back({0, 0, number});
        } else {
            const std::size_t dot = item.find('.');
            std::uint64_t id = 0;
            std::uint64_t subNumber = 0;
            bool good = false;
            // "1002.3" is ID 1002 with sub-number 3 and "1001." is ID 1001 with sub-number 0; ".5"
            // (dot at 0) and "1.2.3" (after the dot "2.3" is not all digits) give code 9.
            if (dot == std::string::npos) {
                good = ReadNumber(item, MaxNumber, id);
            } else if (dot > 0) {
                good = ReadNumber(item.substr(0, dot), MaxNumber, id);
                const std::string after = item.substr(dot + 1);
                if (good && !after.empty()) {
                    good = ReadNumber(after, 65535, subNumber);
                }
            }
            if (!good) {
                result.code = 9;
                return result;
            }
            // ReadNumber accepts "0", so an ID of 0 is refused here with its own code, 10.
            if (id == 0) {
                result.code = 10;
                return result;
            }
            result.records.push_back({1, static_cast<unsigned>(subNumber), id});
        }
        if (pos >= list.size()) {
            break;
        }
    }
    result.code = 0;
    return result;
}
