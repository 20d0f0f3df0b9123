// The portable and the wide reader against the plain model, on many random lists: the same
// result, the same count, and the same bytes in the whole record array.
#include "ListReaders.h"
#include "RandomLists.h"
#include "ReceiverListModel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sanitizer/asan_interface.h>
#include <vector>

namespace {

constexpr unsigned char Untouched = 0xA5;
constexpr std::int32_t CountUntouched = -77;
constexpr std::size_t RecordSize = sizeof(TAdrRecord);

struct TOutcome {
    std::int32_t result = 0;
    std::int32_t count = CountUntouched;
    std::vector<unsigned char> array =
        std::vector<unsigned char>((AdrMaxItems + 1) * RecordSize, Untouched);
};

// The model's outcome in the same form.
TOutcome Expected(const std::string& text) {
    const TModelResult model = ModelExtractItem(text.c_str());
    TOutcome outcome;
    outcome.result = model.code;
    for (std::size_t i = 0; i < model.records.size(); ++i) {
        const TModelRecord& r = model.records[i];
        const TAdrRecord record{static_cast<std::uint8_t>(r.kind), 0,
                                static_cast<std::uint16_t>(r.subNumber),
                                static_cast<std::uint32_t>(r.id)};
        std::memcpy(outcome.array.data() + i * RecordSize, &record, RecordSize);
    }
    if (model.code == AdrOk) {
        outcome.count = static_cast<std::int32_t>(model.records.size());
    }
    return outcome;
}

enum class TReader { Portable, Wide };

// A copy of a text that starts offset bytes after a 64-byte boundary. Under AddressSanitizer
// the bytes around it are poisoned, so that any read outside the text is reported.
class TPlacedText {
public:
    TPlacedText(const std::string& text, std::size_t offset)
        : size_((Slack + text.size() + 1 + Slack) / 64 * 64),
          buffer_(static_cast<char*>(std::aligned_alloc(64, size_))), text_(buffer_ + offset) {
        std::memcpy(text_, text.c_str(), text.size() + 1);
        ASAN_POISON_MEMORY_REGION(buffer_, offset);
        ASAN_POISON_MEMORY_REGION(text_ + text.size() + 1, size_ - offset - text.size() - 1);
    }
    ~TPlacedText() {
        ASAN_UNPOISON_MEMORY_REGION(buffer_, size_);
        std::free(buffer_);
    }
    TPlacedText(const TPlacedText&) = delete;
    TPlacedText& operator=(const TPlacedText&) = delete;

    const char* get() const { return text_; }

private:
    static constexpr std::size_t Slack = 128;
    std::size_t size_;
    char* buffer_;
    char* text_;
};

// What ExtractItem does with one reader, on a copy of the text at the given offset from a
// 64-byte boundary.
TOutcome Run(TReader reader, const std::string& text, std::size_t offset) {
    const TPlacedText copy(text, offset);
    TOutcome outcome;
    auto* records = reinterpret_cast<TAdrRecord*>(outcome.array.data());
    if (reader == TReader::Wide) {
        std::size_t length = 0;
        outcome.result = adrlib::MeasureAndCheckWide(copy.get(), length);
        if (outcome.result == AdrOk) {
            EXPECT_EQ(length, text.size());
            outcome.result = adrlib::ReadItemsWide(copy.get(), length, records, &outcome.count);
        }
    } else {
        outcome.result = adrlib::ExtractItemPortable(copy.get(), records, &outcome.count);
    }
    return outcome;
}

std::vector<TReader> Readers() {
    static const bool wide = [] {
        const bool usable = adrlib::WideReaderUsable();
        if (!usable) {
            std::fprintf(stderr, "note: this CPU lacks AVX-512 VBMI2; only the portable reader "
                                 "is compared with the model\n");
        }
        return usable;
    }();
    std::vector<TReader> readers{TReader::Portable};
    if (wide) {
        readers.push_back(TReader::Wide);
    }
    return readers;
}

// The first record that differs, or the array's size.
std::size_t FirstDifference(const TOutcome& a, const TOutcome& b) {
    for (std::size_t i = 0; i < a.array.size(); i += RecordSize) {
        if (std::memcmp(a.array.data() + i, b.array.data() + i, RecordSize) != 0) {
            return i / RecordSize;
        }
    }
    return a.array.size() / RecordSize;
}

void ExpectAgree(const std::string& text, const std::string& what, std::size_t offset = 0) {
    const TOutcome expected = Expected(text);
    for (const TReader reader : Readers()) {
        const TOutcome got = Run(reader, text, offset);
        const char* name = reader == TReader::Wide ? "wide" : "portable";
        const std::string shown = text.size() <= 200 ? text : text.substr(0, 200) + "...";
        ASSERT_EQ(got.result, expected.result) << name << ", " << what << ": " << shown;
        ASSERT_EQ(got.count, expected.count) << name << ", " << what << ": " << shown;
        const std::size_t record = FirstDifference(got, expected);
        ASSERT_EQ(record, expected.array.size() / RecordSize)
            << name << ", " << what << ", record " << record << ": " << shown;
    }
}

struct TRun {
    const char* name;
    int lists;
    int minItems;
    int maxItems;
    int oddPercent;
};

class ReaderDifferentialTest : public testing::TestWithParam<TRun> {};

TEST_P(ReaderDifferentialTest, ReadersAgreeWithModel) {
    const TRun& run = GetParam();
    TRandomLists lists(0x5eed0000 + static_cast<std::uint64_t>(run.lists * 131 + run.maxItems));
    for (int i = 0; i < run.lists; ++i) {
        const int items = run.minItems + lists.Below(run.maxItems - run.minItems + 1);
        std::string text = lists.List(items, run.oddPercent);
        if (lists.Below(50) == 0) {
            text = lists.WithStrayByte(text);
        }
        // Every start of the text against the 64-byte boundaries of memory.
        ExpectAgree(text, std::string(run.name) + " #" + std::to_string(i),
                    static_cast<std::size_t>(i % 64));
        if (HasFatalFailure()) {
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ReaderDifferentialTest,
    testing::Values(TRun{"ShortClean", 4000, 1, 12, 0}, TRun{"ShortOdd", 8000, 1, 12, 15},
                    TRun{"MediumOdd", 1500, 13, 120, 4}, TRun{"LongClean", 40, 4000, 5000, 0},
                    TRun{"LongRare", 60, 1000, 5001, 1}, TRun{"OverLimit", 20, 5001, 5100, 0}),
    [](const testing::TestParamInfo<TRun>& run) { return std::string(run.param.name); });

// Items that fill the lanes exactly, at every phase against the 64-byte blocks, and the
// character check on every length around a block, each from several starts in memory.
TEST(ReaderDifferentialEdges, BlockPhasesAndLimits) {
    for (std::size_t shift = 0; shift < 64; ++shift) {
        std::string text(shift % 11, '7');
        text += text.empty() ? "" : ",";
        for (int i = 0; i < 40; ++i) {
            text += i % 3 == 0 ? "2147483646.65535," : i % 3 == 1 ? "#2147483646," : "9.1,";
        }
        const std::string phase = "phase " + std::to_string(shift);
        ExpectAgree(text, phase, shift);
        text.pop_back();
        ExpectAgree(text, phase + " without the last comma", (shift * 7) % 64);
        text.resize(text.size() - shift);
        ExpectAgree(text, phase + " cut short", 63 - shift);
    }
    for (std::size_t length = 1; length <= 200; ++length) {
        std::string text(length, '1');
        for (std::size_t i = 16; i < length; i += 17) {
            text[i] = ',';
        }
        for (const std::size_t offset : {std::size_t{0}, std::size_t{63}, length % 64}) {
            const std::string where = std::to_string(length) + " at " + std::to_string(offset);
            ExpectAgree(text, "length " + where, offset);
            std::string bad = text;
            bad[length - 1] = 'x';
            ExpectAgree(bad, "bad last character, length " + where, offset);
            bad = text;
            bad[0] = ' ';
            ExpectAgree(bad, "bad first character, length " + where, offset);
        }
    }
    // One character too long, though its ID and sub-number would each fit the lanes.
    std::string before;
    for (int i = 0; i < 30; ++i) {
        before += "1000000000.1000,";
    }
    for (const std::string item : {"1000000000.012345", "0000000001.000001"}) {
        ExpectAgree("5," + item + ",6", item + " inside");
        ExpectAgree("5," + item, item + " at the end");
        ExpectAgree(before + item + "," + before, item + " in a long list", 3);
    }
    ExpectAgree(std::string(AdrMaxTextLength, '1'), "one long item");
    ExpectAgree(std::string(AdrMaxTextLength + 1, ','), "too long");
}

// Many items per block, and items far longer than the lanes, whose full stops lie hundreds of
// characters after their start.
TEST(ReaderDifferentialEdges, DenseListsAndVeryLongItems) {
    std::string hashes;
    std::string digits;
    for (int i = 0; i < AdrMaxItems; ++i) {
        hashes += i > 0 ? ",#" : "#";
        digits += (i > 0 ? "," : "") + std::to_string(1 + i % 9);
    }
    ExpectAgree(hashes, "5,000 lone hashes");
    ExpectAgree(hashes + ",#", "5,001 lone hashes");
    ExpectAgree(digits, "5,000 one-digit IDs", 17);
    for (const std::size_t stop :
         {std::size_t{1}, std::size_t{255}, std::size_t{256}, std::size_t{260}, std::size_t{299}}) {
        std::string item(300, '1');
        item[stop] = '.';
        const std::string where = "full stop at " + std::to_string(stop);
        ExpectAgree("5.1,7," + item + ",9", "long item, " + where);
        ExpectAgree("5.1,7," + item, "long last item, " + where, 5);
        ExpectAgree("#3," + item.substr(0, 258) + "," + item, "two long items, " + where, 63);
    }
}

} // namespace
