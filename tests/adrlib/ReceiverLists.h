// Receiver lists and records for the tests of libadr.
#pragma once

#include "adr/Adr.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// Compares all four fields, the reserved byte too, so a record whose reserved byte is not zero
// never matches one built by IdRecord or HashRecord.
inline bool operator==(const TAdrRecord& a, const TAdrRecord& b) {
    return a.kind == b.kind && a.reserved == b.reserved && a.subNumber == b.subNumber &&
           a.id == b.id;
}

// The byte fields are widened to int so that they print as numbers rather than characters.
inline std::ostream& operator<<(std::ostream& out, const TAdrRecord& r) {
    return out << "(" << int{r.kind} << ", " << int{r.reserved} << ", " << r.subNumber << ", "
               << r.id << ")";
}

// The sub-number defaults to 0, so "5" and "5." both expect IdRecord(5).
inline TAdrRecord IdRecord(std::uint32_t id, std::uint16_t subNumber = 0) {
    return TAdrRecord{AdrKindId, 0, subNumber, id};
}

inline TAdrRecord HashRecord(std::uint32_t number) {
    return TAdrRecord{AdrKindHash, 0, 0, number};
}

// count items "1", "2", ... joined by commas.
inline std::string NumberedList(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += std::to_string(i);
        text += i < count ? "," : "";
    }
    return text;
}

inline std::vector<TAdrRecord> NumberedRecords(int count) {
    std::vector<TAdrRecord> records;
    for (int i = 1; i <= count; ++i) {
        records.push_back(IdRecord(static_cast<std::uint32_t>(i)));
    }
    return records;
}

// Item i has the ID 1000000000 + 7919·i and the sub-number 1000 + i. For i = 4999 that is
// 1039587081.5999, so every item has a 10-digit ID and a 4-digit sub-number.
inline TAdrRecord LargestListRecord(int i) {
    return IdRecord(static_cast<std::uint32_t>(1000000000 + i * 7919),
                    static_cast<std::uint16_t>(1000 + i % 9000));
}

// The longest list the limits allow: 5,000 items of 15 characters, 79,999 characters.
inline std::string LargestList() {
    std::string text;
    for (int i = 0; i < AdrMaxItems; ++i) {
        text += i > 0 ? "," : "";
        const TAdrRecord r = LargestListRecord(i);
        text += std::to_string(r.id) + "." + std::to_string(r.subNumber);
    }
    return text;
}

// The records LargestList must parse to, in the same order.
inline std::vector<TAdrRecord> LargestRecords() {
    std::vector<TAdrRecord> records;
    for (int i = 0; i < AdrMaxItems; ++i) {
        records.push_back(LargestListRecord(i));
    }
    return records;
}
