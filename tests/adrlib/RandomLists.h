// Random receiver lists for holding the readers against the plain model: mostly well-formed
// items of every shape, with unusual but valid items and faulty ones mixed in at a chosen rate,
// so that every shape turns up at every offset of a 64-byte block.
#pragma once

#include <cstdint>
#include <random>
#include <string>

class TRandomLists {
public:
    explicit TRandomLists(std::uint64_t seed) : random_(seed) {}

    // items items joined by commas, oddPercent of them unusual or faulty, sometimes with a
    // comma at the end.
    std::string List(int items, int oddPercent) {
        std::string text;
        for (int i = 0; i < items; ++i) {
            text += i > 0 ? "," : "";
            text += Below(100) < oddPercent ? OddItem() : GoodItem();
        }
        if (Below(10) == 0) {
            text += ',';
        }
        return text;
    }

    // text with one byte replaced by a random byte (never the zero byte).
    std::string WithStrayByte(std::string text) {
        if (!text.empty()) {
            text[Below(static_cast<int>(text.size()))] = static_cast<char>(1 + Below(255));
        }
        return text;
    }

    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

private:
    static constexpr std::uint64_t MaxId = 2147483646;

    // A number of 1 to maxDigits digits, without leading zeros, at most max.
    std::string Number(int maxDigits, std::uint64_t max) {
        const int digits = 1 + Below(maxDigits);
        std::uint64_t low = 1;
        for (int i = 1; i < digits; ++i) {
            low *= 10;
        }
        const std::uint64_t high = std::min(low * 10 - 1, max);
        if (low > high) {
            return std::to_string(max);
        }
        return std::to_string(std::uniform_int_distribution<std::uint64_t>(low, high)(random_));
    }

    std::string Id() { return Below(20) == 0 ? std::to_string(MaxId) : Number(10, MaxId); }
    std::string SubNumber() { return Below(20) == 0 ? "65535" : Number(5, 65535); }

    std::string GoodItem() {
        switch (Below(6)) {
        case 0:
            return Id();
        case 1:
        case 2:
            return Id() + "." + SubNumber();
        case 3:
            return Id() + ".";
        case 4:
            return "#";
        default:
            return "#" + (Below(10) == 0 ? std::to_string(MaxId) : Number(10, MaxId));
        }
    }

    std::string Zeros(int count) { return std::string(static_cast<std::size_t>(count), '0'); }

    std::string OddItem() {
        switch (Below(22)) {
        case 0: // leading zeros, still valid
            return Zeros(1 + Below(6)) + Number(9, MaxId);
        case 1:
            return Number(9, MaxId) + "." + Zeros(1 + Below(8)) + Number(4, 9999);
        case 2:
            return "#" + Zeros(1 + Below(6)) + Number(9, MaxId);
        case 3:
            return Zeros(6) + "2147483646";
        case 4: // zero IDs
            return Zeros(1 + Below(3)) + (Below(2) == 0 ? "" : "." + SubNumber());
        case 5:
            return "";
        case 6:
            return "." + SubNumber();
        case 7:
            return Id() + "." + SubNumber() + "." + SubNumber();
        case 8:
            return "#" + Number(5, 99999) + "." + SubNumber();
        case 9:
            return Below(2) == 0 ? "##" : "#" + Number(3, 999) + "#";
        case 10:
            return Number(3, 999) + "#" + Number(3, 999);
        case 11:
            return "#2147483647";
        case 12:
            return "2147483647";
        case 13:
            return Id() + ".65536";
        case 14:
            return Number(16, ~0ULL);
        case 15:
            return Number(16, ~0ULL) + Number(2, 99); // 2 to 18 digits
        case 16:
            return "2147483646.65535"; // 16 characters
        case 17:
            return "1" + Zeros(16); // 17 characters
        case 18:
            return Id() + "." + Number(9, 999999999);
        case 19:
            return "..";
        case 20:
            return Id() + "..";
        default:
            return "#.";
        }
    }

    std::mt19937_64 random_;
};
