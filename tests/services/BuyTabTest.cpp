// Buying IDs: the input checks, the purchase result and the list of all bought IDs.
#include "ServiceRecords.h"
#include "ServicesFixture.h"
#include "UnitPay.h"
#include "UnitVars.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Packs count NewIDRec records with consecutive IDs from first and passwords pw100000, pw100001
// and so on. NewIDs(50000001, 2) gives 50000001 with pw100000 and 50000002 with pw100001.
std::string NewIDs(std::int32_t first, int count) {
    std::vector<NewIDRec> records;
    for (int i = 0; i < count; ++i) {
        records.push_back(MakeNewIDRec(first + i, "pw" + std::to_string(100000 + i)));
    }
    return PackRecords(records);
}

// Builds a packet 18 with the fixed order ORD77 and field 2 "12", field 3 "1" and field 4 "2",
// which match the category, type and count in PurchaseHead. The caller supplies the result, page
// count, page index and records.
std::string Purchase(const std::string& result, int count, int index, const std::string& ids) {
    return ShellTest::Packet(18, {{1, result},
                                  {2, "12"},
                                  {3, "1"},
                                  {4, "2"},
                                  {5, "ORD77"},
                                  {6, std::to_string(count)},
                                  {7, std::to_string(index)},
                                  {8, ids}});
}

// The text logged before the ID list: the head line built from Purchase's fixed fields, then the
// login address line, then the intro line.
const QString PurchaseHead =
    QStringLiteral("ID购买成功。订单号：ORD77；产品类别：12；ID型号：1；ID数量：2\n"
                   "登录IP：127.0.0.9；登录端口：16800\n"
                   "下面是本次购买到的ID清单，方括号内的字符串是这个ID的登录密码\n");

} // namespace

TEST_F(ServicesTest, PurchaseInputChecks) {
    struct Case {
        bool Category;
        const char* Typed;
        const char* Hint;  // nullptr: the request goes out
        const char* Count; // field 3 as sent
    };
    // Blank, zero (also written 00000), signed, mixed and non-digit text all get the same hint,
    // and anything above 10000 gets the limit hint. Surrounding whitespace is trimmed and leading
    // zeros are dropped before sending, so " 007 " goes out as "7".
    const Case cases[] = {
        {false, "5", "请选择产品类别", nullptr},
        {true, "", "请输入正确的数量", nullptr},
        {true, "   ", "请输入正确的数量", nullptr},
        {true, "0", "请输入正确的数量", nullptr},
        {true, "00000", "请输入正确的数量", nullptr},
        {true, "abc", "请输入正确的数量", nullptr},
        {true, "1 2", "请输入正确的数量", nullptr},
        {true, "-3", "请输入正确的数量", nullptr},
        {true, "12a", "请输入正确的数量", nullptr},
        {true, "10001", "单次最多只能购买1万个ID", nullptr},
        {true, "99999", "单次最多只能购买1万个ID", nullptr},
        {true, "10000", nullptr, "10000"},
        {true, "1", nullptr, "1"},
        {true, " 007 ", nullptr, "7"},
        {true, "\t0012", nullptr, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        TFormWorkbench& window = OnlineWindow();
        // Index -1 leaves no category selected. Index 0 is the category sent as "12", and type
        // index 3 is sent as "3".
        window.ComboBoxGMProd->setCurrentIndex(c.Category ? 0 : -1);
        window.ComboBoxGMType->setCurrentIndex(3);
        window.EditGMCount->setText(QString::fromUtf8(c.Typed));
        // Errors and sent packets are cleared for each case, so each case sees only its own hint
        // and request.
        Errors.clear();
        FakeSdk().Packets.clear();
        window.ButtonGMStartClick();
        if (c.Hint != nullptr) {
            EXPECT_EQ(Errors, (std::vector<TShownError>{
                                  {QString::fromUtf8(c.Hint), QStringLiteral("提示")}}));
            EXPECT_TRUE(FakeSdk().Packets.empty());
            // A refused input leaves the start button enabled; a request that goes out disables
            // it.
            EXPECT_TRUE(window.ButtonGMStart->isEnabled());
        } else {
            EXPECT_TRUE(Errors.empty());
            ASSERT_EQ(FakeSdk().Packets.size(), 1u);
            EXPECT_EQ(FakeSdk().Packets[0].Data, Packet(17, {{1, "12"}, {2, "3"}, {3, c.Count}}));
            EXPECT_FALSE(window.ButtonGMStart->isEnabled());
        }
    }
}

TEST_F(ServicesTest, OnePagePurchaseIsLoggedWithHeadAddressAndIntro) {
    OnlineWindow();
    // One page (count 1, index 0) with two records is logged as a single entry. Each record is
    // written as ID[password] followed by a full-width semicolon.
    Receive(Purchase("1", 1, 0, NewIDs(50000001, 2)));
    EXPECT_EQ(
        LogEntries(),
        QStringList{PurchaseHead + QStringLiteral("50000001[pw100000]；50000002[pw100001]；\n")});
    EXPECT_TRUE(Errors.empty());
}

TEST_F(ServicesTest, TenRecordsMakeALine) {
    // The records from..to of NewIDs(60000001, n), as NewIDListToStr writes them.
    const auto records = [](int from, int to) {
        std::string text;
        for (int i = from; i < to; ++i) {
            text += std::to_string(60000001 + i) + "[pw" + std::to_string(100000 + i) + "]\xA3\xBB";
        }
        return text;
    };
    struct Case {
        int Records;
        std::string Tail; // the collected text after the intro line
    };
    // A line break follows every tenth record, and one more ends the list. So 10 or 20 records end
    // with an empty line, 11 records get a break after the tenth and after the last, and 0 records
    // get only the final break.
    const Case cases[] = {
        {10, records(0, 10) + "\r\n\r\n"},
        {11, records(0, 10) + "\r\n" + records(10, 11) + "\r\n"},
        {20, records(0, 10) + "\r\n" + records(10, 20) + "\r\n\r\n"},
        {0, "\r\n"},
    };
    // GMResultText holds GBK text with CRLF breaks, so the intro is searched for in that form,
    // while the log entries use \n.
    const std::string intro =
        Gbk(QStringLiteral("下面是本次购买到的ID清单，方括号内的字符串是这个ID的登录密码")) +
        "\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Records);
        TFormWorkbench& window = OnlineWindow();
        Receive(Purchase("1", 1, 0, NewIDs(60000001, c.Records)));
        const std::size_t at = window.GMResultText.find(intro);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(window.GMResultText.substr(at + intro.size()), c.Tail);
        // Each one-page purchase produces a single log entry.
        EXPECT_EQ(LogEntries().size(), 1);
    }
}

TEST_F(ServicesTest, EveryPurchaseResultHidesThePaymentWindowAndAFailedPageAddsNothing) {
    OnlineWindow();
    TFormPay pay;
    FormPay = &pay;
    pay.show();
    // Page 0 of 2 already hides the payment window, although the result is not complete yet.
    Receive(Purchase("1", 2, 0, NewIDs(50000001, 1)));
    EXPECT_FALSE(pay.isVisible());
    const std::string before = Window->GMResultText;

    pay.show();
    // The failed second page also hides the window and shows the error hint. It keeps GMResultText
    // as the first page left it and logs nothing.
    Receive(Purchase("0", 2, 1, NewIDs(50000002, 1)));
    // FormPay is reset before the local pay form goes out of scope, so no pointer to it remains.
    FormPay = nullptr;
    EXPECT_FALSE(pay.isVisible());
    EXPECT_EQ(Errors, (std::vector<TShownError>{
                          {QStringLiteral("ID购买时出现错误，请联系公司相关人员进行处理。"),
                           QStringLiteral("提示")}}));
    EXPECT_EQ(Window->GMResultText, before);
    EXPECT_TRUE(LogEntries().isEmpty());
}

TEST_F(ServicesTest, BoughtIDListTexts) {
    // An App ID, a Service ID and one of type 7. Type 7 has no type name, so only its category 7
    // follows the password.
    const std::string records = PackRecords(
        std::vector<IDListRec>{MakeIDListRec(12, 40000001, "pwAAAAAA", IDType::App),
                               MakeIDListRec(7, 40000002, "pwBBBBBB", IDType::Service),
                               MakeIDListRec(7, 40000003, "pwCCCCCC", static_cast<IDType>(7))});
    struct Case {
        const char* Total;
        std::string Records;
        QString Expected;
    };
    const QString address = QStringLiteral("\n登录IP：127.0.0.9；登录端口：16800\n");
    // The four per-type counts come from fields 1 to 4 and the total from field 5. The head
    // therefore reads 1, 0, 0, 1 in every case, whatever the records hold.
    const Case cases[] = {
        {"3", records,
         QStringLiteral("ID购买总数量：3；应用型ID数量：1；单品型ID数量：0；网关型ID数量：0；服务型"
                        "ID数量：1") +
             address +
             QStringLiteral("下面是所有购买到的ID清单，方括号内的字符串是这个ID的登录密码、型号、所"
                            "属产品类别\n"
                            "40000001[pwAAAAAA应用型12]；40000002[pwBBBBBB服务型7]；"
                            "40000003[pwCCCCCC7]；\n")},
        // Nothing bought: no intro line, and the empty records leave an empty line.
        {"0", "",
         QStringLiteral("ID购买总数量：0；应用型ID数量：1；单品型ID数量：0；网关型ID数量：0；服务型"
                        "ID数量：1") +
             address + QStringLiteral("\n")},
        // A field that is no whole number of records adds only the line break.
        {"3", records.substr(1),
         QStringLiteral("ID购买总数量：3；应用型ID数量：1；单品型ID数量：0；网关型ID数量：0；服务型"
                        "ID数量：1") +
             address +
             QStringLiteral("下面是所有购买到的ID清单，方括号内的字符串是这个ID的登录密码、型号、所"
                            "属产品类别\n\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Total);
        OnlineWindow();
        // Fields 6 and 7 make this the only page, index 0 of 1, so the list is logged at once.
        Receive(Packet(20, {{1, "1"},
                            {2, "0"},
                            {3, "0"},
                            {4, "1"},
                            {5, c.Total},
                            {6, "1"},
                            {7, "0"},
                            {8, c.Records}}));
        EXPECT_EQ(LogEntries(), QStringList{c.Expected});
    }
}
