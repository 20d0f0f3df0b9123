// Feeds the same text to libadr and to the plain model and stops at the first difference in
// result, count or any byte of the record array. Empty input stands for a null address. Where
// libadr takes the wide reader, the portable reader is held against the model as well, since
// most CPUs without AVX-512 run it.
#include "ListReaders.h"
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

[[noreturn]] void Differ(const char* reader, const char* what, long long library, long long model) {
    std::fprintf(stderr, "%s and model differ in %s: %lld vs %lld\n", reader, what, library, model);
    std::abort();
}

unsigned ReadLittleEndian(const unsigned char* bytes, int size) {
    unsigned value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// Stops at the first way in which result, count and record array differ from the model's.
void ExpectModel(const char* reader, const TModelResult& model, std::int32_t result,
                 std::int32_t count, const std::vector<unsigned char>& array) {
    if (result != model.code) {
        Differ(reader, "result", result, model.code);
    }
    const long long expectedCount =
        model.code == 0 ? static_cast<long long>(model.records.size()) : CountUntouched;
    if (count != expectedCount) {
        Differ(reader, "count", count, expectedCount);
    }
    for (std::size_t i = 0; i < model.records.size(); ++i) {
        const unsigned char* record = array.data() + i * RecordSize;
        const TModelRecord& expected = model.records[i];
        if (record[0] != expected.kind) {
            Differ(reader, "kind", record[0], expected.kind);
        }
        if (record[1] != 0) {
            Differ(reader, "reserved byte", record[1], 0);
        }
        if (ReadLittleEndian(record + 2, 2) != expected.subNumber) {
            Differ(reader, "sub-number", ReadLittleEndian(record + 2, 2), expected.subNumber);
        }
        if (ReadLittleEndian(record + 4, 4) != expected.id) {
            Differ(reader, "ID", ReadLittleEndian(record + 4, 4),
                   static_cast<long long>(expected.id));
        }
    }
    for (std::size_t i = model.records.size() * RecordSize; i < array.size(); ++i) {
        if (array[i] != Untouched) {
            Differ(reader, "bytes written past the last record at offset",
                   static_cast<long long>(i),
                   static_cast<long long>(model.records.size() * RecordSize));
        }
    }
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
    const TModelResult model = ModelExtractItem(text.get());
    using Extract = std::int32_t (*)(const char*, TAdrRecord*, std::int32_t*);
    const auto check = [&](const char* reader, Extract extract) {
        // Room for one record more than a list may have, to see a record written past the limit.
        std::vector<unsigned char> array((5000 + 1) * RecordSize, Untouched);
        std::int32_t count = CountUntouched;
        const std::int32_t result =
            extract(text.get(), reinterpret_cast<TAdrRecord*>(array.data()), &count);
        ExpectModel(reader, model, result, count, array);
    };
    check("ExtractItem", ExtractItem);
    if (text != nullptr && adrlib::WideReaderUsable()) {
        check("the portable reader", adrlib::ExtractItemPortable);
    }
    return 0;
}
