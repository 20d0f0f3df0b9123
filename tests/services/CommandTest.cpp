// The five service commands of the rental, purchase and information pages: what each sends
// when online, and that offline each only shows the offline message.
#include "ButtonState.h"
#include "ServicesFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Appends PackTrailer to a body, so each expected packet in the table below ends the same way the
// window ends a packed request.
std::string Bytes(std::string_view body) {
    return std::string(body) + std::string(PackTrailer);
}

} // namespace

// Sets every input the five commands read before any click. The JY box gets index 0 and the GM box
// index 1 of the two categories OnlineWindow adds. The GM type box gets index 2. The count text
// has a leading space and leading zeros.
TEST_F(ServicesTest, EachCommandSendsItsRequestAndStartsItsCoolDown) {
    TFormWorkbench& window = OnlineWindow();
    window.ComboBoxJYProd->setCurrentIndex(0);
    window.ComboBoxGMProd->setCurrentIndex(1);
    window.ComboBoxGMType->setCurrentIndex(2);
    window.EditGMCount->setText(QStringLiteral(" 0042"));
    // Each case pairs a button with the exact data it must send to receiver "8100", and with the
    // value ButtonTag must read after the click.
    struct Case {
        QPushButton* Button;
        std::string Packet;
        int Ticks;
    };
    const Case cases[] = {
        {window.ButtonJYStart,
         Bytes("000E"
               "0001"
               "3132"
               "\xFF"),
         5},
        {window.ButtonJYDisplay, Bytes("0010"), 5},
        // Category 7, type index 2, and the count written anew: 42.
        {window.ButtonGMStart,
         Bytes("0011"
               "0001"
               "37"
               "\xFF"
               "0002"
               "32"
               "\xFF"
               "0003"
               "3432"
               "\xFF"),
         10},
        {window.ButtonGMList, Bytes("0013"), 5},
        {window.ButtonAllRecord, Bytes("0014"), 5},
    };
    // Packets is cleared per case, so the size check counts only this click. After its click a
    // button must be disabled, with a tag of 10 for the purchase start and 5 for the other four.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button->text().toStdString());
        FakeSdk().Packets.clear();
        c.Button->click();
        ASSERT_EQ(FakeSdk().Packets.size(), 1u);
        EXPECT_EQ(FakeSdk().Packets[0].Receiver, "8100");
        EXPECT_EQ(FakeSdk().Packets[0].Data, c.Packet);
        EXPECT_FALSE(c.Button->isEnabled());
        EXPECT_EQ(ButtonTag(c.Button), c.Ticks);
    }
    EXPECT_TRUE(Errors.empty());
}

// Both category boxes get a choice and the count gets a text, so Online being false is the only
// thing that can stop a command.
TEST_F(ServicesTest, OfflineEveryCommandShowsTheOfflineMessageAndSendsNothing) {
    TFormWorkbench& window = OnlineWindow();
    window.Online = false;
    window.ComboBoxJYProd->setCurrentIndex(0);
    window.ComboBoxGMProd->setCurrentIndex(0);
    window.EditGMCount->setText(QStringLiteral("5"));
    for (QPushButton* button : {window.ButtonJYStart, window.ButtonJYDisplay, window.ButtonGMStart,
                                window.ButtonGMList, window.ButtonAllRecord}) {
        SCOPED_TRACE(button->text().toStdString());
        // Errors is cleared per button, so each comparison sees exactly the one box that click
        // produced; no button may end disabled.
        Errors.clear();
        button->click();
        EXPECT_EQ(Errors,
                  (std::vector<TShownError>{{QStringLiteral("当前处于离线状态，不能执行这个操作"),
                                             QStringLiteral("错误")}}));
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_TRUE(FakeSdk().Packets.empty());
}
