/*
 * Checks the byte layouts behind the list routines. PackRecords writes each record's integers
 * little endian, with fixed-width passwords. ReadRecords reads them back, or returns nothing when
 * the length is not a multiple of the record size. PackTradeRecords joins trade fields into the
 * text RecordListToStr reads, and PackProdEntry and ReadProdEntry pack and leniently read one
 * category entry.
 */
#include "ServiceRecords.h"

#include "UnitCommon.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ServiceRecords, IdRecordBytesAreLittleEndian) {
    EXPECT_EQ(PackRecords(std::vector{MakeNewIDRec(0x01020304, "abc")}),
              std::string("\x04\x03\x02\x01"
                          "abc\0\0\0\0\0",
                          12));
    // The order is category, ID, an 8-byte password cut from "123456789", and one type byte (2 for
    // Gateway), 17 bytes in all.
    EXPECT_EQ(PackRecords(std::vector{MakeIDListRec(-2, 258, "123456789", IDType::Gateway)}),
              std::string("\xFE\xFF\xFF\xFF\x02\x01\0\0"
                          "12345678\x02",
                          17));
}

TEST(ServiceRecords, ReadRecordsBackOrNoneOnWrongLength) {
    // The second record tests the extremes: category -1, ID INT32_MIN and an empty password. Its
    // Service type reads back as 3.
    const std::vector<IDListRec> records = {MakeIDListRec(12, 20001, "Pw345678", IDType::App),
                                            MakeIDListRec(-1, INT32_MIN, "", IDType::Service)};
    const std::string bytes = PackRecords(records);
    const auto back = ReadRecords<IDListRec>(bytes);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].Category.Get(), 12);
    EXPECT_EQ(back[0].ID.Get(), 20001);
    EXPECT_EQ(back[1].Category.Get(), -1);
    EXPECT_EQ(back[1].ID.Get(), INT32_MIN);
    EXPECT_EQ(back[1].Type, 3);
    // Dropping one byte leaves no whole number of records, so nothing is read.
    EXPECT_TRUE(ReadRecords<IDListRec>(bytes.substr(1)).empty());
    EXPECT_TRUE(ReadRecords<NewIDRec>("").empty());
}

TEST(ServiceRecords, TradeRecordsPackForTheListRoutine) {
    // Inside fields, 0x01, 0x02, CR and LF each become a space, so "two\x01words\r\n" turns into
    // "two words  " and cannot split the record.
    const std::vector<TradeRec> records = {
        {"20170608153332", "1234", "A001", "W002", "two\x01words\r\n"},
        {"20170609000000", "5", "A002", "W003", "x\x02y"},
    };
    EXPECT_EQ(RecordListToStr(PackTradeRecords(records)), "2017-06-08 15:33:32     \xA3\xA4"
                                                          "12.34  A001  W002  two words  \r\n"
                                                          "2017-06-09 00:00:00      \xA3\xA4"
                                                          "0.05  A002  W003  x y");
}

TEST(ProdEntry, WorkedExampleReadsBack) {
    // 14 time characters, then 8 upper-case hex digits for the number, then the order number, a
    // colon and the name.
    const std::string entry = "20170608153332"
                              "0000000C"
                              "0:Lamp";
    EXPECT_EQ(PackProdEntry({"20170608153332", 12, "0", "Lamp"}), entry);
    const ProdEntry read = ReadProdEntry(entry);
    EXPECT_EQ(PackTimeToStr(read.Time), "2017-06-08 15:33:32");
    EXPECT_EQ(read.Number, 12u);
    EXPECT_EQ(read.OrderNumber, "0");
    EXPECT_EQ(read.Name, "Lamp");
    // The short time "20170609" is zero-filled to 14 characters and 0xABCDEF01 prints in upper
    // case. CR LF in the name become spaces, and entries are joined by 0xFE.
    EXPECT_EQ(PackProdEntries(
                  {{"20170608153332", 12, "0", "Lamp"}, {"20170609", 0xABCDEF01, "88", "x:y\r\n"}}),
              entry + "\xFE"
                      "20170609000000ABCDEF0188:x:y  ");
}

TEST(ProdEntry, MalformedEntriesReadLeniently) {
    struct Case {
        const char* entry;
        const char* time;
        std::uint32_t number;
        const char* order;
        const char* name;
    };
    // A short entry leaves the missing parts empty. A number of fewer than 8 digits, or in lower
    // case, still reads, while one with a non-hex digit reads as 0. With no colon the rest is the
    // name, and only the first colon splits.
    const Case cases[] = {
        {"2017", "2017", 0, "", ""},
        {"20170608153332000c", "20170608153332", 12, "", ""},
        {"201706081533320000000G7:n", "20170608153332", 0, "7", "n"},
        {"20170608153332ffffffffNoColon", "20170608153332", 0xFFFFFFFF, "", "NoColon"},
        {"20170608153332000000011:a:b", "20170608153332", 1, "1", "a:b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const ProdEntry read = ReadProdEntry(c.entry);
        EXPECT_EQ(read.Time, c.time);
        EXPECT_EQ(read.Number, c.number);
        EXPECT_EQ(read.OrderNumber, c.order);
        EXPECT_EQ(read.Name, c.name);
    }
}

} // namespace
