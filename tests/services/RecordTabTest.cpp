// The transaction list: its texts, its alignment in GBK bytes and on screen, and a page that
// cannot be formatted.
#include "ServiceRecords.h"
#include "ServicesFixture.h"
#include "UnitCommon.h"
#include "UnitVars.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

std::string Records(const std::vector<TradeRec>& trades) {
    return PackTradeRecords(trades);
}

// Code 21 puts the page count in field 1, the page index in field 2, the total in field 3 and the
// packed records in field 4. The total is what the headline shows, e.g. "3" gives "共有 3 条交易记录".
std::string TradePage(int count, int index, const std::string& total, const std::string& records) {
    return ShellTest::Packet(
        21, {{1, std::to_string(count)}, {2, std::to_string(index)}, {3, total}, {4, records}});
}

// The amounts are shown divided by 100: 1234 gives ￥12.34, 5 gives ￥0.05 and -150 gives ￥-1.50.
// Descriptions are written in UTF-8, and the tests turn them into GBK before packing.
const std::vector<TradeRec> Trades = {
    {"20260102030405", "1234", "20260102000001", "4200000000202601021234567001", "购买ID 100个"},
    {"20260103101112", "5", "20260103000002", "4200000000202601031234567002", "产品类别"},
    {"20260104235959", "-150", "20260104000003", "4200000000202601041234567003", "退款"},
};

// The table header, whose column starts serve as the reference for the byte and on-screen
// alignment checks.
const QString Header = QStringLiteral(
    "交易时间               交易金额  订单号          微信交易单号                  订单描述");

} // namespace

// A single page with count 1 and index 0 gives exactly one log entry. Each time stamp such as
// "20260102030405" is shown as "2026-01-02 03:04:05".
TEST_F(ServicesTest, TransactionTableIsLoggedAlignedInGbkBytes) {
    std::vector<TradeRec> trades = Trades;
    for (TradeRec& trade : trades) {
        trade.Description = Gbk(QString::fromUtf8(trade.Description));
    }
    TFormWorkbench& window = OnlineWindow();
    Receive(TradePage(1, 0, "3", Records(trades)));
    ASSERT_TRUE(Errors.empty());
    const QStringList entries = LogEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0], QStringLiteral("共有 3 条交易记录，如下：\n") + Header +
                              QStringLiteral("\n"
                                             "2026-01-02 03:04:05     ￥12.34  20260102000001  "
                                             "4200000000202601021234567001  购买ID 100个\n"
                                             "2026-01-03 10:11:12      ￥0.05  20260103000002  "
                                             "4200000000202601031234567002  产品类别\n"
                                             "2026-01-04 23:59:59     ￥-1.50  20260104000003  "
                                             "4200000000202601041234567003  退款\n"));

    // In bytes: each amount ends where "交易金额" ends, each order number starts under "订单号".
    const std::string header = Gbk(Header);
    // In GBK each of the four characters of "交易金额" takes 2 bytes, so adding 8 gives the byte just
    // past the word.
    const std::size_t amountEnd = header.find(Gbk(QStringLiteral("交易金额"))) + 8;
    const std::size_t orderStart = header.find(Gbk(QStringLiteral("订单号")));
    // Each amount fills 10 bytes, because ￥ is 2 bytes in GBK. For example "   ￥12.34" is 3
    // spaces, 2 bytes and 5 characters, and "    ￥0.05" is 4 spaces, 2 bytes and 4 characters.
    const QString amounts[] = {QStringLiteral("   ￥12.34"), QStringLiteral("    ￥0.05"),
                               QStringLiteral("   ￥-1.50")};
    const QStringList lines = entries[0].split(u'\n');
    for (std::size_t i = 0; i < trades.size(); ++i) {
        const std::string line = Gbk(lines[static_cast<qsizetype>(i) + 2]);
        EXPECT_EQ(line.find(trades[i].OrderNumber), orderStart) << line;
        EXPECT_EQ(line.substr(amountEnd - 10, 10), Gbk(amounts[i])) << line;
    }
    // AllRecordText keeps "\r\n" line breaks, while the log entry uses "\n".
    EXPECT_EQ(window.AllRecordText.substr(window.AllRecordText.size() - 2), "\r\n");
}

// A total of 0 with no records gives the notice followed by two line breaks, as CRLF in
// AllRecordText and as "\n\n" in the log.
TEST_F(ServicesTest, NoTransactionsLogsTheNoticeAndTwoLineBreaks) {
    TFormWorkbench& window = OnlineWindow();
    Receive(TradePage(1, 0, "0", ""));
    EXPECT_EQ(window.AllRecordText, Gbk(QStringLiteral("目前没有任何交易记录！")) + "\r\n\r\n");
    EXPECT_EQ(LogEntries(), QStringList{QStringLiteral("目前没有任何交易记录！\n\n")});
}

// The bad pages are: a record of four fields, an empty record between two good ones (two
// separators in a row), and an amount of "1.5".
TEST_F(ServicesTest, APageThatCannotBeFormattedIsDroppedAndShownByTheApplicationHandler) {
    const std::string good = Records({Trades[0]});
    struct Case {
        const char* Name;
        std::string Bad;
    };
    const Case cases[] = {
        {"four fields", "20260102030405\x02"
                        "100\x02"
                        "ORD\x02"
                        "TX"},
        {"an empty record between two", good + "\x01\x01" + good},
        {"an amount that is no whole number", "20260102030405\x02"
                                              "1.5\x02"
                                              "A\x02"
                                              "B\x02"
                                              "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFormWorkbench& window = OnlineWindow();
        Errors.clear();
        // A good page 0 of two, then a bad page 1. The bad page adds nothing to AllRecordText and
        // logs nothing. It shows one error box under AppTitle rather than the window's own
        // captions.
        Receive(TradePage(2, 0, "2", good));
        const std::string afterFirst = window.AllRecordText;
        Receive(TradePage(2, 1, "2", c.Bad));
        EXPECT_EQ(window.AllRecordText, afterFirst);
        EXPECT_TRUE(LogEntries().isEmpty());
        EXPECT_EQ(Errors,
                  (std::vector<TShownError>{
                      {QStringLiteral("Error: not a valid transaction record."), AppTitle()}}));

        // A bad page 0 has set the head before it failed; the next packet is handled normally.
        Receive(TradePage(1, 0, "7", c.Bad));
        // Only the headline with total 7 and RecordListHeader remain, each ending in CRLF, and no
        // record line follows.
        EXPECT_EQ(window.AllRecordText, Gbk(QStringLiteral("共有 7 条交易记录，如下：")) + "\r\n" +
                                            std::string(RecordListHeader) + "\r\n");
        Receive(TradePage(1, 0, "1", good));
        EXPECT_EQ(LogEntries().size(), 1);
        // The good answer logs normally, and Errors holds only the two boxes from the two bad
        // pages.
        EXPECT_EQ(Errors.size(), 2u);
    }
}

// A confirmed login comes first: DEV mode, status 1, confirmation code 8 with result 1, and one
// timer tick. A fourth trade of 123456789 is added to widen the amount column, and the grabbed
// window is saved to WB_RENDER_DIR.
TEST_F(ServicesTest, RendersTheTransactionTableInColumns) {
    TFormWorkbench& window = OnlineWindow();
    window.LoginAs("DEV");
    Status(1);
    Deliver(Packet(8, {{1, "1"}, {2, "2026-01-02 03:04:05"}}));
    window.TimerDoRecvTimer();
    std::vector<TradeRec> trades = Trades;
    for (TradeRec& trade : trades) {
        trade.Description = Gbk(QString::fromUtf8(trade.Description));
    }
    trades.push_back({"20260105080000", "123456789", "20260105000004",
                      "4200000000202601051234567004", Gbk(QStringLiteral("大额"))});
    Receive(TradePage(1, 0, "4", Records(trades)));
    window.show();
    window.PageControl1->setCurrentIndex(0);
    QCoreApplication::processEvents();
    const QPixmap image = window.grab();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QDir(QStringLiteral(WB_RENDER_DIR))
                               .filePath(QStringLiteral("face-main-transactions.png"))));

    // On screen: a Chinese character is as wide as two Latin ones, so text after a column
    // starts at the same place in the header and in the lines.
    const QFontMetricsF metrics(window.MemoInfo->font());
    // The column check below depends on the memo font drawing a Chinese character at exactly twice
    // the width of a digit. If it does not, the message names the font family.
    const qreal latin = metrics.horizontalAdvance(u'0');
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("交")), 2 * latin)
        << QFontInfo(window.MemoInfo->font()).family().toStdString();
    const QStringList lines = window.MemoInfo->toPlainText().split(u'\n');
    const qsizetype headerRow = lines.indexOf(Header);
    ASSERT_GE(headerRow, 0);
    const qreal orderColumn = metrics.horizontalAdvance(Header.left(Header.indexOf(u"订单号")));
    // Only the three rows after the header are checked. "  2026010" finds the two spaces before an
    // order number, and adding 2 gives where the number starts. The text before that point must
    // measure as wide as the header before "订单号".
    for (qsizetype row = headerRow + 1; row < headerRow + 4; ++row) {
        const QString& line = lines[row];
        const qsizetype order = line.indexOf(QStringLiteral("  2026010")) + 2;
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(line.left(order)), orderColumn)
            << line.toStdString();
    }
}
