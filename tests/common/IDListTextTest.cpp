/*
 * NewIDListToStr and IDListToStr turn packed fixed-size records, built with PackRecords, into GBK
 * text of "ID[...]；" items. A CR LF follows every tenth item, and both return "" when the byte
 * count is not a whole number of records. New-ID records are 12 bytes: a 4-byte ID and an 8-byte
 * password. List records are 17 bytes and add a category and a type, whose name and the category
 * are written inside the brackets after the password.
 */
#include "Gbk.h"
#include "ServiceRecords.h"
#include "UnitCommon.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// IDs run from 100001 upward, and each password is "pw" plus the ID, exactly eight bytes.
std::string NewIDs(int count) {
    std::vector<NewIDRec> records;
    for (int i = 1; i <= count; ++i) {
        records.push_back(MakeNewIDRec(100000 + i, "pw" + std::to_string(100000 + i)));
    }
    return PackRecords(records);
}

TEST(NewIDListToStr, RecordsInBracketsTenPerLine) {
    EXPECT_EQ(NewIDListToStr(NewIDs(2)), Gbk("100001[pw100001]；100002[pw100002]；"));

    const std::string ten = NewIDListToStr(NewIDs(10));
    const std::string tail = Gbk("100010[pw100010]；\r\n");
    EXPECT_EQ(ten.substr(ten.size() - tail.size()), tail);
    // The break after the tenth item is the only one, and it sits at the very end.
    EXPECT_EQ(ten.find("\r\n"), ten.size() - 2);

    const std::string eleven = NewIDListToStr(NewIDs(11));
    EXPECT_EQ(eleven, ten + Gbk("100011[pw100011]；"));
    const std::string twenty = NewIDListToStr(NewIDs(20));
    EXPECT_EQ(twenty.substr(twenty.size() - 2), "\r\n");
    // With twenty items, the first break falls where it does with ten, and the text ends in a
    // second break.
    EXPECT_EQ(twenty.find("\r\n"), ten.size() - 2);
}

TEST(NewIDListToStr, WrongLengthShowsNothing) {
    const std::string two = NewIDs(2);
    EXPECT_EQ(NewIDListToStr(""), "");
    // 23 bytes is one byte short of two 12-byte records, and 25 is one byte over.
    EXPECT_EQ(NewIDListToStr(two.substr(0, 23)), "");
    EXPECT_EQ(NewIDListToStr(two + "x"), "");
}

TEST(NewIDListToStr, IdIsSignedLittleEndianPasswordAllEightBytes) {
    const std::string bytes("\xFE\xFF\xFF\xFF"
                            "ab\0cdef\0",
                            12);
    // The bytes FE FF FF FF read little endian as -2, and the password keeps all eight bytes, NULs
    // included.
    EXPECT_EQ(NewIDListToStr(bytes), "-2[" + std::string("ab\0cdef\0", 8) + Gbk("]；"));
}

TEST(IDListToStr, PasswordTypeNameAndCategoryInsideBrackets) {
    const std::vector<IDListRec> records = {
        MakeIDListRec(12, 20001, "Pw345678", IDType::App),
        MakeIDListRec(12, 20002, "Pw345679", IDType::Product),
        MakeIDListRec(7, 20003, "Pw34567A", IDType::Gateway),
        MakeIDListRec(300, 20004, "Pw34567B", IDType::Service),
    };
    EXPECT_EQ(IDListToStr(PackRecords(records)),
              Gbk("20001[Pw345678应用型12]；20002[Pw345679单品型12]；20003[Pw34567A网关型7]；"
                  "20004[Pw34567B服务型300]；"));

    IDListRec unknown = MakeIDListRec(12, 20005, "Pw34567C", IDType::App);
    // An unknown type writes no name, so the category follows the password directly.
    unknown.Type = 7;
    EXPECT_EQ(IDListToStr(PackRecords(std::vector{unknown})), Gbk("20005[Pw34567C12]；"));
}

TEST(IDListToStr, TenPerLineAndWrongLength) {
    std::vector<IDListRec> records(11, MakeIDListRec(1, 2, "12345678", IDType::App));
    const std::string one = Gbk("2[12345678应用型1]；");
    std::string expected;
    for (int i = 0; i < 10; ++i) {
        expected += one;
    }
    expected += "\r\n" + one;
    const std::string bytes = PackRecords(records);
    EXPECT_EQ(IDListToStr(bytes), expected);
    EXPECT_EQ(IDListToStr(bytes.substr(0, 16)), "");
    // 24 bytes would fit two 12-byte new-ID records but no whole number of 17-byte list records.
    EXPECT_EQ(IDListToStr(bytes.substr(0, 24)), ""); // a multiple of 12, not of 17
    EXPECT_EQ(IDListToStr(""), "");
}

} // namespace
