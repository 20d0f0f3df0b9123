// The category page of the main window: its two requests, the offline refusals, responses 10
// and 13 and the two category boxes they fill.
#include "ButtonState.h"
#include "CodePage.h"
#include "ShellFixture.h"
#include "UnitPay.h"
#include "UnitVars.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Each test gets a fresh main window and a payment form owned by Pay. The form's pointer is also
// placed in the global FormPay, where the window code reaches it.
class ProdTabTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        MakeWindow();
        Pay = std::make_unique<TFormPay>(Window.get());
        FormPay = Pay.get();
    }
    void TearDown() override {
        // The global is cleared before the form is destroyed, so it never points at a freed form
        // while the base teardown runs.
        FormPay = nullptr;
        Pay.reset();
        ShellTest::TearDown();
    }

    // Hands the packet to the fake link and then runs the window's receive-timer handler directly,
    // so the response is handled before Receive returns.
    void Receive(int code, const std::vector<std::pair<int, std::string>>& fields) {
        Deliver(Packet(code, fields));
        Window->TimerDoRecvTimer();
    }

    static QStringList Items(const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) {
            items.append(box->itemText(i));
        }
        return items;
    }

    // Both category boxes must hold the same items with nothing selected, so GetComboProdID reads
    // "" from each.
    void ExpectBoxes(const QStringList& items) {
        for (const QComboBox* box : {Window->ComboBoxJYProd, Window->ComboBoxGMProd}) {
            EXPECT_EQ(Items(box), items);
            EXPECT_EQ(box->currentIndex(), -1) << "no item is selected after a list";
            EXPECT_EQ(TFormWorkbench::GetComboProdID(box), "");
        }
    }

    std::unique_ptr<TFormPay> Pay;
};

// Two entries joined by the 0xFE separator. The second carries the number FF (255), an order
// number and a GBK name.
const std::string TwoEntries = std::string("201706081533320000000C0:Lamp\xFE") +
                               "20170609101010000000FF20170609001:" + Utf8ToGbk("台灯");

} // namespace

TEST_F(ProdTabTest, NewCategorySendsTheTrimmedNameOrTheDefault) {
    struct Case {
        QString Typed;
        std::string Sent;
    };
    // Empty or blank text sends the GBK default name. Any other text is sent with its surrounding
    // spaces and tabs trimmed.
    const Case cases[] = {
        {QString(), Utf8ToGbk("未命名产品")},
        {QStringLiteral(" \t  "), Utf8ToGbk("未命名产品")},
        {QStringLiteral("  Lamp 2 \t"), "Lamp 2"},
        {QStringLiteral("台灯"), Utf8ToGbk("台灯")},
    };
    Window->Online = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        // A click disables the button, so each case clears the sent packets and enables the button
        // again first.
        FakeSdk().Packets.clear();
        Window->ButtonNewProd->setEnabled(true);
        Window->EditProdName->setText(c.Typed);
        Window->ButtonNewProd->click();
        ASSERT_EQ(FakeSdk().Packets.size(), 1u);
        EXPECT_EQ(FakeSdk().Packets[0].Receiver, "8100");
        EXPECT_EQ(FakeSdk().Packets[0].Data, Packet(9, {{1, c.Sent}}));
        EXPECT_FALSE(Window->ButtonNewProd->isEnabled());
        EXPECT_EQ(ButtonTag(Window->ButtonNewProd), 10);
        EXPECT_EQ(Window->EditProdName->text(), c.Typed) << "the edit keeps its text";
    }
    EXPECT_TRUE(Errors.empty());
}

// Offline, each button shows the one offline error, stays enabled and keeps tag 0, so no cool-down
// starts and nothing is sent.
TEST_F(ProdTabTest, OfflineBothButtonsRefuseWithoutCoolDown) {
    Window->EditProdName->setText(QStringLiteral("Lamp"));
    for (QPushButton* button : {Window->ButtonNewProd, Window->ButtonProdList}) {
        Errors.clear();
        button->click();
        ASSERT_EQ(Errors.size(), 1u);
        EXPECT_EQ(Errors[0], (TShownError{QStringLiteral("当前处于离线状态，不能执行这个操作"),
                                          QStringLiteral("错误")}));
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(ButtonTag(button), 0);
    }
    EXPECT_TRUE(FakeSdk().Packets.empty());
}

TEST_F(ProdTabTest, ListRequestsOfTheButtonAndAfterLogin) {
    const std::string trailer(PackTrailer);
    Window->Online = true;
    Window->ButtonProdList->click();
    ASSERT_EQ(FakeSdk().Packets.size(), 1u);
    // The button's request carries a field after the leading 000C. The request sent after the
    // login below carries none.
    EXPECT_EQ(FakeSdk().Packets[0].Data, "000C000131\xFF" + trailer);
    EXPECT_FALSE(Window->ButtonProdList->isEnabled());
    EXPECT_EQ(ButtonTag(Window->ButtonProdList), 5);

    // The developer's login: the confirmation is followed by the silent list.
    FakeSdk().Packets.clear();
    // The login runs offline. Status 1 and the response-8 confirmation are delivered, and the last
    // request sent must then be the bare one.
    Window->Online = false;
    Window->LoginAs("DEV");
    Status(1);
    Receive(8, {{1, "1"}, {2, "2026-01-02 03:04:05"}, {4, "1.0.0.1"}});
    ASSERT_FALSE(FakeSdk().Packets.empty());
    EXPECT_EQ(FakeSdk().Packets.back().Data, "000C" + trailer);
}

TEST_F(ProdTabTest, CreatedCategoryIsLoggedWithItsOrderOrTheFreeNote) {
    Receive(10, {{1, "1"}, {2, "12"}, {3, "Lamp"}, {4, "0"}});
    Receive(10, {{1, "1"}, {2, "13"}, {3, "Desk"}, {4, "20170608160232001"}});
    Receive(10, {{1, "0"}, {2, "14"}, {3, "Failed"}, {4, "0"}});
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 6) << lines.join(u'|').toStdString();
    EXPECT_EQ(
        lines[1],
        QStringLiteral("新的产品类别创建成功！类别名称：Lamp；类别号：12；订单号：(本次交易免费)"));
    EXPECT_EQ(lines[4],
              QStringLiteral(
                  "新的产品类别创建成功！类别名称：Desk；类别号：13；订单号：20170608160232001"));
    ExpectBoxes({}); // a creation does not refill the boxes
}

TEST_F(ProdTabTest, ListsFillBothBoxesWithoutSelectionAndAreLoggedOnlyWhenAsked) {
    // A user selection from before does not survive the next list.
    Window->FillProdCombo({QStringLiteral("7.Old")});
    Window->ComboBoxJYProd->setCurrentIndex(0);
    Window->ComboBoxGMProd->setCurrentIndex(0);
    EXPECT_EQ(TFormWorkbench::GetComboProdID(Window->ComboBoxGMProd), "7");

    struct Case {
        std::vector<std::pair<int, std::string>> Fields;
        QStringList Items;
        bool Logged;
    };
    // Field 2 "1" asks for the log. Without it, or with "0", the boxes are filled silently. A
    // missing field 1 or one holding only blanks empties the boxes and is still logged.
    const Case cases[] = {
        {{{1, TwoEntries}}, {QStringLiteral("12.Lamp"), QStringLiteral("255.台灯")}, false},
        {{{1, TwoEntries}, {2, "0"}},
         {QStringLiteral("12.Lamp"), QStringLiteral("255.台灯")},
         false},
        {{{1, "201706081533320000000C0:Lamp"}, {2, "1"}}, {QStringLiteral("12.Lamp")}, true},
        {{{2, "1"}}, {}, true},
        {{{1, "\xFE \xFE"}, {2, "1"}}, {}, true},
    };
    for (const Case& c : cases) {
        // Clearing the log first makes LogLines reflect only this response.
        Window->MemoInfo->clear();
        Receive(13, c.Fields);
        ExpectBoxes(c.Items);
        EXPECT_EQ(LogLines().size() > 1, c.Logged) << LogLines().join(u'|').toStdString();
    }
    // The last case holds only blank entries, so the log shows the zero-count header and then the
    // empty line left by its trailing CR LF.
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral("当前共创建了0个产品类别："));
    EXPECT_EQ(lines[2], QString());
}

TEST_F(ProdTabTest, TheWorkedExampleInTheLogAndTheBoxes) {
    Receive(13, {{1, "201706081533320000000C0:Lamp"}, {2, "1"}});
    ExpectBoxes({QStringLiteral("12.Lamp")});
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], QStringLiteral("当前共创建了1个产品类别："));
    EXPECT_EQ(lines[2], QStringLiteral("1、创建时间：2017-06-08 15:33:32；类别号：12；"
                                       "订单号：    (免费)    ；类别名称：Lamp"));
    Window->ComboBoxJYProd->setCurrentIndex(0);
    // Selecting the item yields "12", the number read from the hex digits 0000000C.
    EXPECT_EQ(TFormWorkbench::GetComboProdID(Window->ComboBoxJYProd), "12");
}
