// Feeds the same text to libadr and to the plain model and stops at the first difference in
// result, count or any byte of the record array. Empty input stands for a null address.
#include "ReceiverListModel.h"
#include "adr/Adr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr unsigned char Untouched = 0xA5;
constexpr std::int32_t CountUntouched = -77;
constexpr std::size_t RecordSize = 8;

[[noreturn]] void Differ(const char* what, long long library, long long model) {
    std::fprintf(stderr, "library and model differ in %s: %lld vs %lld\n", what, library, model);
    std::abort();
}

unsigned ReadLittleEndian(const unsigned char* bytes, int size) {
    unsigned value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An exact-size copy, so that the sanitizers see any read past the terminating zero (but for
    // the wide length scan's, which reads whole aligned blocks and is not watched).
    std::unique_ptr<char[]> text;
    if (size > 0) {
        text = std::make_unique<char[]>(size + 1);
        std::memcpy(text.get(), data, size);
        text[size] = '\0';
    }
    // Room for one record more than a list may have, to see a record written past the limit.
    std::vector<unsigned char> array((5000 + 1) * RecordSize, Untouched);
    std::int32_t count = CountUntouched;
    const std::int32_t result =
        ExtractItem(text.get(), reinterpret_cast<TAdrRecord*>(array.data()), &count);
    const TModelResult model = ModelExtractItem(text.get());

    if (result != model.code) {
        Differ("result", result, model.code);
    }
    const long long expectedCount =
        model.code == 0 ? static_cast<long long>(model.records.size()) : CountUntouched;
    if (count != expectedCount) {
        Differ("count", count, expectedCount);
    }
    for (std::size_t i = 0; i < model.records.size(); ++i) {
        const unsigned char* record = array.data() + i * RecordSize;
        const TModelRecord& expected = model.records[i];
        if (record[0] != expected.kind) {
            Differ("kind", record[0], expected.kind);
        }
        if (record[1] != 0) {
            Differ("reserved byte", record[1], 0);
        }
        if (ReadLittleEndian(record + 2, 2) != expected.subNumber) {
            Differ("sub-number", ReadLittleEndian(record + 2, 2), expected.subNumber);
        }
        if (ReadLittleEndian(record + 4, 4) != expected.id) {
            Differ("ID", ReadLittleEndian(record + 4, 4), static_cast<long long>(expected.id));
        }
    }
    for (std::size_t i = model.records.size() * RecordSize; i < array.size(); ++i) {
        if (array[i] != Untouched) {
            Differ("bytes written past the last record at offset", static_cast<long long>(i),
                   static_cast<long long>(model.records.size() * RecordSize));
        }
    }
    return 0;
}
