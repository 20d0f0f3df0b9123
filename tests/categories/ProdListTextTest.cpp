// The log and item texts of the category responses, without a window.
#include "ProdListText.h"

#include "CodePage.h"
#include "CommClass.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Packs the tag/value pairs, in the given order, into a command-10 package and returns its field
// list as bytes, the form ComposeNewProdText reads.
std::string Fields(const std::vector<std::pair<int, std::string>>& fields) {
    TMakePackage package;
    package.Cmd = 10;
    for (const auto& [tag, value] : fields) {
        package.AddField(tag, value);
    }
    return std::string(PackFieldList(package.GetPackage()));
}

} // namespace

TEST(ProdListText, TheWorkedExample) {
    // Traced: the first 14 characters 20170608153332 become the time 2017-06-08 15:33:32 and the
    // next 8 hex digits 0000000C give 12. "0:Lamp" splits at the colon into order "0", which is
    // shown as the free note, and the name "Lamp". The item is the number, a dot and the name.
    const TProdListText list = ComposeProdList("201706081533320000000C0:Lamp");
    EXPECT_EQ(list.Log, QStringLiteral("当前共创建了1个产品类别：\r\n"
                                       "1、创建时间：2017-06-08 15:33:32；类别号：12；"
                                       "订单号：    (免费)    ；类别名称：Lamp"));
    EXPECT_EQ(list.Items, QStringList{QStringLiteral("12.Lamp")});
}

TEST(ProdListText, EntriesAreReadLenientlyAndBlankOnesTakeNoNumber) {
    struct Case {
        const char* What;
        std::string Entries;
        QString Log;
        QStringList Items;
    };
    // Shared start of the log for every case that holds exactly one entry.
    const QString head1 = QStringLiteral("当前共创建了1个产品类别：\r\n1、创建时间：");
    // An empty field gives a sentence with no count, while a field of only blank entries still
    // gives the counted header with its CR LF. In the third case the " \x01" before the first
    // entry and the space after it are trimmed. The three real entries are numbered 1 to 3, and
    // the blanks between them are skipped.
    const Case cases[] = {
        {"empty field", "", QStringLiteral("当前没有创建任何产品类别"), {}},
        {"only blank entries",
         "\xFE  \xFE\t\r\n\xFE",
         QStringLiteral("当前共创建了0个产品类别：\r\n"),
         {}},
        {"blanks between entries, padded entries, CR LF as a separator too",
         "\xFE \x01"
         "2017060815333200000001"
         "0:A \xFE\xFE  \xFE"
         "20180102030405000000FF"
         "20180102001:" +
             Utf8ToGbk("台灯") +
             "\r\n"
             "20190102030405"
             "00000010"
             "5:C",
         QStringLiteral(
             "当前共创建了3个产品类别：\r\n"
             "1、创建时间：2017-06-08 15:33:32；类别号：1；订单号：    (免费)    ；类别名称：A\r\n"
             "2、创建时间：2018-01-02 "
             "03:04:05；类别号：255；订单号：20180102001；类别名称：台灯\r\n"
             "3、创建时间：2019-01-02 03:04:05；类别号：16；订单号：5；类别名称：C"),
         {QStringLiteral("1.A"), QStringLiteral("255.台灯"), QStringLiteral("16.C")}},
        {"short entry",
         "2017",
         head1 + QStringLiteral("2017-- ::；类别号：0；订单号：；类别名称："),
         {QStringLiteral("0.")}},
        {"no colon: empty order number, the rest is the name",
         "201706081533320000000AFree Lamp",
         head1 + QStringLiteral("2017-06-08 15:33:32；类别号：10；订单号：；类别名称：Free Lamp"),
         {QStringLiteral("10.Free Lamp")}},
        {"number that is not hex reads as 0",
         "2017060815333200000G0A7:B",
         head1 + QStringLiteral("2017-06-08 15:33:32；类别号：0；订单号：7；类别名称：B"),
         {QStringLiteral("0.B")}},
        {"only the first colon splits",
         "20170608153332FFFFFFFF00:a:b",
         head1 +
             QStringLiteral("2017-06-08 15:33:32；类别号：4294967295；订单号：00；类别名称：a:b"),
         {QStringLiteral("4294967295.a:b")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const TProdListText list = ComposeProdList(c.Entries);
        EXPECT_EQ(list.Log, c.Log);
        EXPECT_EQ(list.Items, c.Items);
    }
}

TEST(ProdListText, CreationResultEndsWithTheOrderOrTheFreeNote) {
    struct Case {
        std::vector<std::pair<int, std::string>> Fields;
        QString Text;
    };
    // Only field 1 equal to exactly "1" counts as success, so "0", "11" and a missing field 1 all
    // give an empty text. Order "0" becomes the free note, while "00" is printed as it stands.
    const Case cases[] = {
        {{{1, "1"}, {2, "12"}, {3, "Lamp"}, {4, "0"}},
         QStringLiteral(
             "新的产品类别创建成功！类别名称：Lamp；类别号：12；订单号：(本次交易免费)")},
        {{{1, "1"}, {2, "13"}, {3, Utf8ToGbk("台灯")}, {4, "20170608160232001"}},
         QStringLiteral(
             "新的产品类别创建成功！类别名称：台灯；类别号：13；订单号：20170608160232001")},
        {{{1, "1"}, {2, "14"}, {3, "X"}, {4, "00"}},
         QStringLiteral("新的产品类别创建成功！类别名称：X；类别号：14；订单号：00")},
        // A failed creation is silent.
        {{{1, "0"}, {2, "12"}, {3, "Lamp"}, {4, "0"}}, QString()},
        {{{1, "11"}, {2, "12"}, {3, "Lamp"}, {4, "0"}}, QString()},
        {{{2, "12"}, {3, "Lamp"}, {4, "0"}}, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComposeNewProdText(Fields(c.Fields)), c.Text);
    }
}
