// A deliberately plain receiver-list parser, written straight from the rules of the list and
// kept apart from libadr, for the fuzzer to compare the library against.
#pragma once

#include <cstdint>
#include <vector>

struct TModelRecord {
    unsigned kind;
    unsigned subNumber;
    std::uint64_t id;
};

struct TModelResult {
    int code = 0;
    std::vector<TModelRecord> records; // written before the result, also on an error
};

TModelResult ModelExtractItem(const char* text);
