// The list-text routines over arbitrary bytes, as they come from response fields: no crash,
// no read past the field, and the only failure is RecordFormatError from RecordListToStr.
#include "ServiceRecords.h"
#include "TextLines.h"
#include "UnitCommon.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input, so that ASan sees any read past its end.
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string newIDs = NewIDListToStr(bytes);
    Check(newIDs.empty() == (size == 0 || size % sizeof(NewIDRec) != 0));
    const std::string ids = IDListToStr(bytes);
    Check(ids.empty() == (size == 0 || size % sizeof(IDListRec) != 0));

    try {
        const std::string lines = RecordListToStr(bytes);
        Check(lines.empty() == SplitLines(bytes, TradeRecordSeparator).empty());
    } catch (const RecordFormatError&) {
    }

    const std::string time = PackTimeToStr(bytes);
    Check(time.size() == std::min<std::size_t>(size, 14) + 5);
    const std::string digits = ComplementDigits(bytes);
    Check(digits.size() == size &&
          std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }));

    for (std::string_view entry : SplitLines(bytes, ProdEntrySeparator)) {
        const ProdEntry read = ReadProdEntry(entry);
        Check(read.Time.size() == std::min<std::size_t>(entry.size(), 14));
        PackProdEntry(read);
    }
    return 0;
}
