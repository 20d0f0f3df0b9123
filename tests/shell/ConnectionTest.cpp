// Login modes, status codes and the developer's login confirmation.
#include "CodePage.h"
#include "ShellFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <thread>

namespace {

const QString Online = QStringLiteral("在线●");
const QString Offline = QStringLiteral("离线●");

// Code 8 carries the result in field 1, the registration time in field 2, the failure text in
// field 3 and the latest version in field 4.
std::string Confirmation(const std::string& result, const std::string& regTime,
                         const std::string& failure, const std::string& latest) {
    return ShellTest::Packet(8, {{1, result}, {2, regTime}, {3, failure}, {4, latest}});
}

} // namespace

// DEV mode logs in with the ID box and the key box, and "12x" becomes ID 0. SMS, REG and PWD use
// an ID in 8101 to 8109 with Install.ServiceKey. Each of the five logins starts the SDK once.
TEST_F(ShellTest, LoginIdsAndKeysOfTheFourModes) {
    TFormWorkbench& window = MakeWindow();
    window.EditDeveloperID->setText(QStringLiteral("12x"));
    window.EditDeveloperKey->setText(QStringLiteral("devkey"));
    window.LoginAs("DEV");
    window.EditDeveloperID->setText(QStringLiteral("10000001"));
    window.LoginAs("DEV");
    for (const char* mode : {"SMS", "REG", "PWD"}) {
        window.LoginAs(mode);
        EXPECT_EQ(window.LoginMode, mode);
    }
    ASSERT_EQ(FakeSdk().Logins.size(), 5u);
    EXPECT_EQ(FakeSdk().Logins[0].Id, 0) << "an ID that is no number logs in as 0";
    EXPECT_EQ(FakeSdk().Logins[0].Key, "devkey");
    EXPECT_EQ(FakeSdk().Logins[1].Id, 10000001);
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_GE(FakeSdk().Logins[i].Id, 8101);
        EXPECT_LE(FakeSdk().Logins[i].Id, 8109);
        EXPECT_EQ(FakeSdk().Logins[i].Key, Install.ServiceKey);
    }
    EXPECT_EQ(FakeSdk().StartCount, 5);
    EXPECT_TRUE(FakeSdk().Packets.empty()) << "nothing is sent before the connection is up";
}

// Return pressed in the ID box, the key box or the save-password box each starts a DEV login,
// three in all.
TEST_F(ShellTest, EnterInTheLoginPanelPressesTheLoginButton) {
    TFormWorkbench& window = MakeWindow();
    window.EditDeveloperID->setText(QStringLiteral("10000001"));
    for (QWidget* focus : std::initializer_list<QWidget*>{
             window.EditDeveloperID, window.EditDeveloperKey, window.CheckBoxSavePwd}) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(focus, &enter);
    }
    EXPECT_EQ(FakeSdk().Logins.size(), 3u);
    EXPECT_EQ(window.LoginMode, "DEV");
}

// With SetLoginResult at -1 the SMS login is refused with an error box. The mode stays DEV and the
// SDK is not started a second time.
TEST_F(ShellTest, ARefusedLoginKeepsTheOldModeAndStartsNothing) {
    TFormWorkbench& window = MakeWindow();
    window.EditDeveloperID->setText(QStringLiteral("10000001"));
    window.LoginAs("DEV");
    Status(1);
    ASSERT_TRUE(window.Online);

    FakeSdk().SetLoginResult = -1;
    window.LoginAs("SMS");
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0],
              (TShownError{QStringLiteral("开发者ID和登录密码不正确"), QStringLiteral("错误")}));
    EXPECT_EQ(window.LoginMode, "DEV");
    EXPECT_EQ(FakeSdk().StartCount, 1);

    // The next status 2 is still handled as the developer's own connection.
    Status(2);
    EXPECT_FALSE(window.Online);
    EXPECT_EQ(window.LabelCloudStatus->text(), Offline);
}

// The window goes online only on status 1, which sends request 7 with VersionText in field 1.
// Confirmation result 1 switches to the 650x581 main face, hides the cloud tab and sends request
// 12. Status 2 turns the label black and offline. A later status 1 sends no new 7 because the
// login is already confirmed.
TEST_F(ShellTest, DeveloperStatusSequenceWithAConfirmation) {
    TFormWorkbench& window = MakeWindow();
    window.EditDeveloperID->setText(QStringLiteral("10000001"));
    window.ButtonLogin->click();
    EXPECT_FALSE(window.Online) << "status 1 has not come yet";

    Status(1);
    EXPECT_TRUE(window.Online);
    EXPECT_EQ(window.LabelCloudStatus->text(), Online);
    EXPECT_EQ(window.LabelCloudStatus->palette().color(QPalette::WindowText), QColor(Qt::red));
    ASSERT_EQ(SentCodes(), std::vector<int>{7});
    EXPECT_EQ(GetPackField(1, PackFieldList(FakeSdk().Packets[0].Data)), window.VersionText);

    Deliver(Confirmation("1", "2026-01-02 03:04:05", "", ""));
    window.TimerDoRecvTimer();
    EXPECT_TRUE(window.Confirmed);
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(window.LabelRegTime->text(), QStringLiteral("2026-01-02 03:04:05"));
    EXPECT_EQ(window.LabelDevID->text(), QStringLiteral("10000001"));
    EXPECT_FALSE(window.PanelMain->isHidden());
    EXPECT_TRUE(window.PanelLogin->isHidden());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("开发者客户端 [版本：V") +
                                        QString::fromStdString(window.VersionText) +
                                        QStringLiteral("]"));
    // The main face opens at 650x581, and its minimum and maximum sizes differ, so it can be
    // resized.
    EXPECT_EQ(window.size(), QSize(650, 581));
    EXPECT_NE(window.minimumSize(), window.maximumSize()) << "the main face is sizeable";
    EXPECT_FALSE(
        window.PageControl1->isTabVisible(window.PageControl1->indexOf(window.TabSheetCloud)));
    // The silent category list: request 12 without field 1.
    ASSERT_EQ(SentCodes(), (std::vector<int>{7, 12}));
    EXPECT_EQ(FakeSdk().Packets[1].Data, Packet(12, {}));

    Status(2);
    EXPECT_FALSE(window.Online);
    EXPECT_EQ(window.LabelCloudStatus->text(), Offline);
    EXPECT_EQ(window.LabelCloudStatus->palette().color(QPalette::WindowText), QColor(Qt::black));
    Status(1);
    EXPECT_TRUE(window.Online);
    EXPECT_EQ(SentCodes(), (std::vector<int>{7, 12})) << "no second confirmation request";
}

// Result 0 shows field 3 (sent as GBK) as the error and keeps the login face. The connection stays
// up and request 12 is still sent. Because the login was never confirmed, reconnecting sends
// request 7 again.
TEST_F(ShellTest, DeveloperStatusSequenceWithoutAConfirmation) {
    TFormWorkbench& window = MakeWindow();
    window.LoginAs("DEV");
    Status(1);
    Deliver(Confirmation("0", "", Utf8ToGbk("开发者ID不存在"), ""));
    window.TimerDoRecvTimer();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], (TShownError{QStringLiteral("开发者ID不存在"), QStringLiteral("错误")}));
    EXPECT_FALSE(window.Confirmed);
    EXPECT_TRUE(window.PanelMain->isHidden()) << "the login face stays";
    EXPECT_TRUE(window.Online) << "the connection stays up";
    EXPECT_EQ(SentCodes(), (std::vector<int>{7, 12})) << "the category list goes out anyway";

    Status(2);
    Status(1);
    EXPECT_EQ(SentCodes(), (std::vector<int>{7, 12, 7})) << "asks again after reconnecting";
}

// In SMS mode, status 2 leaves the developer online and status 4 shows nothing; status 3 is only
// delivered, without a check. Back in DEV mode, status 4 shows the refusal.
TEST_F(ShellTest, StatusCodesOfTheServiceModesAndTheRefusedLogin) {
    TFormWorkbench& window = MakeWindow();
    window.LoginAs("DEV");
    Status(1);
    window.LoginAs("SMS");
    Status(2);
    EXPECT_TRUE(window.Online) << "status 2 of a service login leaves the developer's state";
    EXPECT_EQ(window.LabelCloudStatus->text(), Online);
    Status(4);
    EXPECT_TRUE(Errors.empty()) << "a refused service login shows nothing";
    Status(3);

    window.LoginAs("DEV");
    Status(4);
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0],
              (TShownError{QStringLiteral("登录失败，ID或Key错误"), QStringLiteral("错误")}));
}

// A hundred status calls from another thread change nothing until the main thread processes
// events. They are then applied in order, and the last one, 2, leaves the window offline.
TEST_F(ShellTest, StatusCodesFromAnotherThreadTakeEffectInTheirOrder) {
    TFormWorkbench& window = MakeWindow();
    window.LoginAs("DEV");
    std::thread sdkThread([] {
        for (int i = 0; i < 50; ++i) {
            FakeSdk().OnStatus(1);
            FakeSdk().OnStatus(2);
        }
    });
    sdkThread.join();
    EXPECT_FALSE(window.Online) << "nothing changes on the SDK's thread";
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.Online);
    EXPECT_EQ(window.LabelCloudStatus->text(), Offline);
    FakeSdk().OnStatus(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.Online);
}

// With no latest version, the log holds only one empty line. With one, the notice follows the
// stamp on the same line, and the empty line comes after it.
TEST_F(ShellTest, TheNewerVersionNoticeGoesOnTheStampLine) {
    struct Case {
        std::string Latest;
        QStringList Log;
    };
    const Case cases[] = {
        {"", {QString()}},
        {"1.0.2.0",
         {QStringLiteral("本软件当前最新的版本是V1.0.2.0，请到官网下载最新版本"), QString()}}};
    for (const Case& c : cases) {
        TFormWorkbench& window = MakeWindow();
        window.LoginAs("DEV");
        Deliver(Confirmation("1", "2026-01-02 03:04:05", "", c.Latest));
        window.TimerDoRecvTimer();
        QStringList lines = LogLines();
        ASSERT_EQ(lines.size(), c.Log.size()) << lines.join(u'|').toStdString();
        if (!c.Latest.empty()) {
            static const QRegularExpression stamp(
                QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "));
            ASSERT_TRUE(stamp.match(lines[0]).hasMatch()) << lines[0].toStdString();
            // The stamp is 20 characters: a 10-character date, a space, an 8-character time and a
            // space.
            lines[0].remove(0, 20);
        }
        EXPECT_EQ(lines, c.Log);
    }
}
