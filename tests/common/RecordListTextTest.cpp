/*
 * RecordListToStr splits its input into records at 0x01 and into fields at 0x02, and writes one
 * GBK line per record under RecordListHeader. Each line holds the formatted time, then the amount
 * in cents shown as yuan and right-aligned in ten bytes, then the order number, the second number
 * and the description. Records are joined by CR LF, and a record it cannot format throws
 * RecordFormatError.
 */
#include "CodePage.h"
#include "Gbk.h"
#include "ServiceRecords.h"
#include "UnitCommon.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Builds a five-field record. extra is appended to the description, so a leading 0x02 in it adds a
// sixth field.
std::string Record(std::string_view amount, std::string_view extra = "") {
    return "20170608153332\x02" + std::string(amount) + "\x02" + "A001\x02W002\x02" +
           Gbk("购买ID") + std::string(extra);
}

TEST(RecordListToStr, WorkedExampleLine) {
    EXPECT_EQ(RecordListToStr(Record("1234")),
              Gbk("2017-06-08 15:33:32     ￥12.34  A001  W002  购买ID"));
}

TEST(RecordListToStr, AmountPaddedToTenBytes) {
    // A leading sign is accepted, "-0" prints as 0.00 and leading zeros vanish. Amounts wider than
    // ten bytes are written whole and push the later columns right.
    const std::pair<const char*, const char*> cases[] = {
        {"1234", "   ￥12.34"},        {"5", "    ￥0.05"},
        {"0", "    ￥0.00"},           {"100", "    ￥1.00"},
        {"-150", "   ￥-1.50"},        {"-5", "   ￥-0.05"},
        {"-0", "    ￥0.00"},          {"+250", "    ￥2.50"},
        {"007", "    ￥0.07"},         {"12345678", "￥123456.78"},
        {"123456789", "￥1234567.89"}, {"-9223372036854775808", "￥-92233720368547758.08"},
    };
    for (const auto& [cents, amount] : cases) {
        SCOPED_TRACE(cents);
        const std::string line = RecordListToStr(Record(cents));
        const std::string expected = Gbk(amount);
        // The amount starts at byte 21, after the 19-character time and two spaces. For "1234" the
        // ten bytes are three spaces, the two-byte ￥ and "12.34".
        EXPECT_EQ(line.substr(21, expected.size()), expected);
        EXPECT_EQ(line.substr(21 + expected.size(), 6), "  A001");
    }
    EXPECT_EQ(Gbk("    ￥0.05").size(), 10u);
}

TEST(RecordListToStr, RecordsJoinedByLineBreaksSixthFieldIgnored) {
    const std::string first = RecordListToStr(Record("1"));
    const std::string second = RecordListToStr(Record("2"));
    EXPECT_EQ(RecordListToStr(Record("1") + "\x01" + Record("2", "\x02sixth")),
              first + "\r\n" + second);
    // A separator at the very end makes no empty record.
    EXPECT_EQ(RecordListToStr(Record("1") + "\x01"), first);
    EXPECT_EQ(RecordListToStr(""), "");
}

TEST(RecordListToStr, UnformattableRecordFails) {
    // A record with four fields, an empty record, or an amount that is not a plain signed 64-bit
    // integer each throw.
    const std::string bad[] = {
        "20170608153332\x02"
        "1\x02"
        "A\x02W",                               // four fields
        Record("1") + "\x01\x01" + Record("2"), // an empty record between separators
        "\x01",                                 // one empty record
        Record("12.5"),
        Record(""),
        Record("abc"),
        Record(" 5"),
        Record("5 "),
        Record("-"),
        Record("9223372036854775808"), // beyond 64 bits
        Record("0x10"),
    };
    for (const std::string& records : bad) {
        SCOPED_TRACE(testing::PrintToString(records));
        EXPECT_THROW(RecordListToStr(records), RecordFormatError);
    }
    // RecordFormatError is caught here as std::runtime_error and must carry this message.
    try {
        RecordListToStr("x");
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Error: not a valid transaction record");
    }
}

TEST(RecordListToStr, ColumnsLineUpUnderTheHeader) {
    EXPECT_EQ(
        GbkToUtf8(RecordListHeader),
        "交易时间               交易金额  订单号          微信交易单号                  订单描述");
    const std::string line = RecordListToStr(Record("5"));
    const std::string_view header = RecordListHeader;
    // The amount ends where "交易金额" ends; the order number starts where "订单号" starts.
    const std::size_t amountEnd = header.find(Gbk("交易金额")) + 8;
    EXPECT_EQ(line.substr(amountEnd - 4, 4), "0.05");
    EXPECT_EQ(line.substr(header.find(Gbk("订单号")), 4), "A001");
}

} // namespace
