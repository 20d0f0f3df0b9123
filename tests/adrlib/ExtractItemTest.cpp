/*
 * Table tests of ExtractItem, which parses a comma-separated receiver list into records and
 * returns a result code. Each case gives a text, the expected code and the records that must be
 * written, errors included. The test fills an array one record longer than the item limit with a
 * marker byte. It then checks the code, that count changes only on AdrOk, the written prefix, and
 * that the next record still holds the marker. Further tests pin the byte layout of a record and
 * the largest list.
 */
#include "ReceiverLists.h"

#include <array>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A byte pattern the library never writes, to see which records it touched.
constexpr unsigned char Untouched = 0xA5;
// count must still hold this value after any result other than AdrOk.
constexpr std::int32_t CountUntouched = -77;

struct Case {
    std::string name;
    std::optional<std::string> text; // nullopt: a null address
    std::int32_t result;
    std::vector<TAdrRecord> records; // written before the result, also on an error
};

// Lets googletest print a failing case by its name instead of dumping its fields.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += part;
    }
    return out;
}

// Several cases fix which error wins. AdrTextTooLong beats a bad character, and a bad character
// beats an earlier empty item or zero ID, with no records written. An item's length beats its
// form, and a bad sub-number beats a zero ID. In LongestText, 39,999 copies of "1," plus "22" make
// exactly AdrMaxTextLength characters (80,000), which passes the length check. The item limit then
// stops it after 5,000 records.
std::vector<Case> Cases() {
    const auto ok = AdrOk;
    std::vector<Case> cases = {
        {"MixedEntries",
         "1001,1002.3,#,#7",
         ok,
         {IdRecord(1001), IdRecord(1002, 3), HashRecord(0), HashRecord(7)}},
        {"TrailingComma", "1,", ok, {IdRecord(1)}},
        {"LeadingComma", ",1", AdrEmptyItem, {}},
        {"DoubledComma", "1,,2", AdrEmptyItem, {IdRecord(1)}},
        {"TwoTrailingCommas", "1,2,,", AdrEmptyItem, {IdRecord(1), IdRecord(2)}},
        {"ZeroId", "0", AdrZeroId, {}},
        {"ZeroIdWithSubNumber", "0.5", AdrZeroId, {}},
        {"ZeroIdAfterGoodItems", "3,#4,000", AdrZeroId, {IdRecord(3), HashRecord(4)}},
        {"BadSubNumberBeatsZeroId", "0.70000", AdrBadIdEntry, {}},
        {"LoneHash", "#", ok, {HashRecord(0)}},
        {"HashZero", "#0", ok, {HashRecord(0)}},
        {"FullStopWithoutSubNumber", "5.", ok, {IdRecord(5)}},
        {"LeadingFullStop", ".5", AdrBadIdEntry, {}},
        {"LoneFullStop", "7,.", AdrBadIdEntry, {IdRecord(7)}},
        {"TwoFullStops", "1.2.3", AdrBadIdEntry, {}},
        {"HashInsideId", "1#", AdrBadIdEntry, {}},
        {"HashThenFullStop", "#1.2", AdrBadHashEntry, {}},
        {"DoubleHash", "##", AdrBadHashEntry, {}},
        {"LeadingZeros", "007.00065535,#000000000000007", ok, {IdRecord(7, 65535), HashRecord(7)}},
        {"LargestSubNumber", "1.65535", ok, {IdRecord(1, 65535)}},
        {"SubNumberTooBig", "1.65536", AdrBadIdEntry, {}},
        {"LargestId", "2147483646", ok, {IdRecord(2147483646)}},
        {"IdTooBig", "2147483647", AdrBadIdEntry, {}},
        {"HashNumberTooBig", "#2147483647", AdrBadHashEntry, {}},
        {"LargestHashNumber", "#2147483646", ok, {HashRecord(2147483646)}},
        // Values that a 32-bit sum would wrap to a small number.
        {"IdWrapsTo1", "4294967297", AdrBadIdEntry, {}},
        {"IdWrapsTo0", "4294967296", AdrBadIdEntry, {}},
        {"SubNumberWrapsTo1", "5.65537", AdrBadIdEntry, {}},
        {"HashWrapsTo7", "#4294967303", AdrBadHashEntry, {}},
        {"SixteenNines", "9999999999999999", AdrBadIdEntry, {}},
        {"FifteenNinesAfterHash", "#999999999999999", AdrBadHashEntry, {}},
        {"SixteenDigitsLeadingZeros", "0000002147483646", ok, {IdRecord(2147483646)}},
        {"SixteenCharacters", "2147483646.65535", ok, {IdRecord(2147483646, 65535)}},
        {"SixteenCharactersBeforeComma",
         "2147483646.65535,#7",
         ok,
         {IdRecord(2147483646, 65535), HashRecord(7)}},
        {"SeventeenBeforeComma", "12345678901234567,1", AdrItemTooLong, {}},
        {"SeventeenAtEnd", "1,12345678901234567", AdrLastItemTooLong, {IdRecord(1)}},
        {"LengthBeatsForm", "8,1.2.3.4.5.6.7.8.9,1", AdrItemTooLong, {IdRecord(8)}},
        {"LongRunAtEnd", Repeat("9", 40000), AdrLastItemTooLong, {}},
        {"Space", "1 2", AdrBadCharacter, {}},
        {"Minus", "-1", AdrBadCharacter, {}},
        {"Letter", "1a", AdrBadCharacter, {}},
        {"HighByte", "1,\xB1", AdrBadCharacter, {}},
        {"BadCharacterBeatsEarlierItemError", "0,,1 2", AdrBadCharacter, {}},
        {"TooLong", Repeat("1", AdrMaxTextLength + 1), AdrTextTooLong, {}},
        {"TooLongBeatsBadCharacter", Repeat(" ", AdrMaxTextLength + 1), AdrTextTooLong, {}},
        // 40,000 items: the item limit, not the length, stops it after 5,000 records.
        {"LongestText", Repeat("1,", AdrMaxTextLength / 2 - 1) + "22", AdrTooManyItems,
         std::vector<TAdrRecord>(AdrMaxItems, IdRecord(1))},
        {"LongestValidText", LargestList() + ",", ok, LargestRecords()},
        {"MaxItems", NumberedList(AdrMaxItems), ok, NumberedRecords(AdrMaxItems)},
        {"MaxItemsTrailingComma", NumberedList(AdrMaxItems) + ",", ok,
         NumberedRecords(AdrMaxItems)},
        {"TooManyItems", NumberedList(AdrMaxItems + 1), AdrTooManyItems,
         NumberedRecords(AdrMaxItems)},
        {"ItemCountBeforeEmptyItem", NumberedList(AdrMaxItems) + ",,", AdrTooManyItems,
         NumberedRecords(AdrMaxItems)},
        {"Empty", "", AdrNoText, {}},
        {"NullAddress", std::nullopt, AdrNoText, {}},
    };
    return cases;
}

class ExtractItemTest : public testing::TestWithParam<Case> {};

TEST_P(ExtractItemTest, WritesRecordsAndResult) {
    const Case& c = GetParam();
    // One record past the limit, so that even a write after the 5,000th record lands in memory the
    // test owns and shows up at records[c.records.size()].
    std::vector<TAdrRecord> records(AdrMaxItems + 1);
    std::memset(records.data(), Untouched, records.size() * sizeof(TAdrRecord));
    std::int32_t count = CountUntouched;

    // A case with no text passes a null pointer, which must give AdrNoText.
    const std::int32_t result =
        ExtractItem(c.text ? c.text->c_str() : nullptr, records.data(), &count);

    EXPECT_EQ(result, c.result);
    // count is written only on success; on any error it must keep its marker value.
    EXPECT_EQ(count, result == AdrOk ? std::int32_t(c.records.size()) : CountUntouched);
    const std::vector<TAdrRecord> written(records.begin(), records.begin() + c.records.size());
    EXPECT_EQ(written, c.records);
    TAdrRecord untouched;
    std::memset(&untouched, Untouched, sizeof untouched);
    // Only the one record right after the expected ones is checked for stray writes.
    EXPECT_EQ(records[c.records.size()], untouched) << "a record past the last item was written";
}

INSTANTIATE_TEST_SUITE_P(Lists, ExtractItemTest, testing::ValuesIn(Cases()),
                         [](const auto& param) { return param.param.name; });

// Pins the layout: kind byte, reserved byte, a 16-bit sub-number, then a 32-bit ID, all
// little-endian. For example, 305419896 is 0x12345678 and is stored as 78 56 34 12, and 4660 is
// 0x1234, stored as 34 12. The ID record's kind byte is 1 and the hash record's is 0.
TEST(ExtractItemLayout, RecordsAreEightLittleEndianBytes) {
    std::array<unsigned char, 16> bytes{};
    std::int32_t count = 0;
    ASSERT_EQ(ExtractItem("305419896.4660,#16909060", reinterpret_cast<TAdrRecord*>(bytes.data()),
                          &count),
              AdrOk);
    const std::array<unsigned char, 16> expected = {1, 0, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12,
                                                    0, 0, 0,    0,    4,    3,    2,    1};
    EXPECT_EQ(bytes, expected);
}

// A list one character under the length limit still gives all 5,000 records.
TEST(ExtractItemLayout, LargestListGivesOneRecordPerItem) {
    const std::string text = LargestList();
    ASSERT_EQ(text.size(), std::size_t(AdrMaxTextLength - 1));
    std::vector<TAdrRecord> records(AdrMaxItems);
    std::int32_t count = 0;
    ASSERT_EQ(ExtractItem(text.c_str(), records.data(), &count), AdrOk);
    EXPECT_EQ(count, AdrMaxItems);
    EXPECT_EQ(records, LargestRecords());
}

TEST(AdrExports, IdleExportsKeepTheirValues) {
    EXPECT_EQ(fnAdrDLL(), 42);
    EXPECT_EQ(nAdrDLL, 0);
    CAdrDLL a;
    CAdrDLL b;
    EXPECT_EQ(&(a = b), &a);
}

} // namespace
