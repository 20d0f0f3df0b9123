// A new developer's journey, as a user would take it: register with an SMS code, log in,
// create a free and a paid category, rent IDs, buy IDs and pay for them, list everything,
// and finally retrieve the key. Every step checks what the windows show.
#include "ErrorBox.h"
#include "HeadlessBrowser.h"
#include "InstallSettings.h"
#include "QrDecode.h"
#include "SandboxProcess.h"
#include "UnitDeveloperPwd.h"
#include "UnitDeveloperReg.h"
#include "UnitPay.h"
#include "UnitVars.h"
#include "UnitWorkbench.h"
#include "WorkbenchSettings.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

const QString Phone = QStringLiteral("13912345678");

bool WaitUntil(const std::function<bool()>& done, int milliseconds = 30000) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

// The code of the newest "SMS to <phone>" line of the sandbox after the first `seen` ones.
std::string WaitForSmsCode(SandboxProcess& sandbox, std::size_t seen) {
    const std::string mark = "SMS to " + Phone.toStdString() + ": verification code ";
    std::string code;
    WaitUntil([&] {
        std::size_t count = 0;
        for (const auto& line : sandbox.Lines()) {
            if (const auto at = line.find(mark); at != std::string::npos && ++count > seen) {
                code = line.substr(at + mark.size());
            }
        }
        return !code.empty();
    });
    return code;
}

// A command button's cool-down, run through at once instead of waiting for its ticks.
void EndCoolDowns(TFormWorkbench& window) {
    for (int tick = 0; tick < 10; ++tick) {
        window.TimerButtonEnableTimer();
    }
}

// What the user sees in the activity log.
QString Log(const TFormWorkbench& window) {
    return window.MemoInfo->toPlainText();
}

bool LogHas(const TFormWorkbench& window, const QString& text) {
    return Log(window).contains(text);
}

// Saves the window's picture for the README's tour when WB_SCREENSHOT_DIR is set.
void Screenshot(QWidget& widget, const char* name) {
    const QString folder = qEnvironmentVariable("WB_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        widget.grab().save(folder + u'/' + QString::fromLatin1(name) + u".png"_qs);
    }
}

// The payment link in the window's QR code, paid on the sandbox's page as the phone would.
std::string PayShownOrder(TFormPay& pay, HeadlessBrowser& browser) {
    const auto link = DecodeQr(pay.ImageErCode->pixmap().toImage());
    EXPECT_TRUE(link.has_value()) << "the payment window shows no readable QR code";
    if (!link) {
        return {};
    }
    EXPECT_NE(link->find("/pay/"), std::string::npos) << *link;
    browser.Open(*link);
    browser.Click("#pay");
    const std::string paid = browser.WaitForText("支付成功");
    EXPECT_NE(paid.find("支付成功"), std::string::npos) << paid;
    return *link;
}

class Journey : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(sandbox.Start(0, &error)) << error;
        auto install = LoadInstallSettings(sandbox.InstallFile(), &error);
        ASSERT_TRUE(install) << error;
        install->ServerPort = sandbox.Port();
        const auto clientInstall = folder.Path() / "client-installation.ini";
        ASSERT_TRUE(SaveInstallSettings(clientInstall, *install, &error)) << error;
        qputenv("WORKBENCH_INSTALL_FILE", QByteArray::fromStdString(clientInstall.string()));
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((folder.Path() / "user").string()));
        SettingsPathOverride() = QString::fromStdString((folder.Path() / "Workbench.ini").string());
        SetErrorHook([this](const QString& message, const QString& caption) {
            errors.push_back(caption + u": "_qs + message);
        });
    }

    void TearDown() override {
        SetErrorHook({});
        SettingsPathOverride().clear();
    }

    TempFolder folder;
    // Ten IDs a page, so that 25 bought IDs come back in three pages.
    SandboxProcess sandbox{folder.Path(), {"--page-records", "10", "--web-port", "0"}};
    QStringList errors;
};

TEST_F(Journey, ANewDeveloperUsesEveryService) {
    // The windows, created as the program creates them.
    TFormWorkbench window;
    TFormDeveloperReg reg(&window);
    TFormDeveloperPwd pwd(&window);
    TFormPay pay(&window);
    FormDeveloperReg = &reg;
    FormDeveloperPwd = &pwd;
    FormPay = &pay;
    window.show();
    Screenshot(window, "login-face");
    HeadlessBrowser browser;

    // Registration: an SMS code, then the new ID and key land in the login panel.
    window.ButtonRegist->click();
    ASSERT_TRUE(reg.isVisible());
    reg.EditPhone->setText(Phone);
    reg.ButtonSms->click();
    const auto firstSms = std::chrono::steady_clock::now();
    const std::string code = WaitForSmsCode(sandbox, 0);
    ASSERT_EQ(code.size(), 6u);
    ASSERT_TRUE(WaitUntil([&] { return window.SmsCode == code; })) << window.SmsCode;
    reg.EditName->setText(u"张三"_qs);
    reg.EditComp->setText(u"\"灯\"与开关公司"_qs);
    reg.EditJob->setText(u"工程师"_qs);
    reg.EditCode->setText(QString::fromStdString(code));
    reg.ButtonReg->click();
    ASSERT_TRUE(WaitUntil([&] { return reg.MemoInfo->toPlainText().contains(u"注册成功"_qs); }))
        << errors.join(u'\n').toStdString();
    const QString developerId = window.EditDeveloperID->text();
    const QString developerKey = window.EditDeveloperKey->text();
    ASSERT_FALSE(developerId.isEmpty());
    ASSERT_EQ(developerKey.size(), 8);
    EXPECT_EQ(reg.MemoInfo->toPlainText(), u"注册成功，您的开发者ID是"_qs + developerId +
                                               u"，您的登录密码是"_qs + developerKey +
                                               u"（区分大小写）。请记住本信息，并注意保密！"_qs);
    Screenshot(reg, "registration-dialog");
    reg.ButtonClose->click();
    EXPECT_FALSE(reg.isVisible());

    // Login with what the dialog filled in.
    window.ButtonLogin->click();
    ASSERT_TRUE(WaitUntil([&] { return window.Confirmed; })) << errors.join(u'\n').toStdString();
    EXPECT_EQ(window.LabelCloudStatus->text(), u"在线●"_qs);
    EXPECT_EQ(window.LabelDevID->text(), developerId);

    // The first category is free.
    window.EditProdName->setText(u"灯具"_qs);
    window.ButtonNewProd->click();
    ASSERT_TRUE(WaitUntil([&] { return LogHas(window, u"(本次交易免费)"_qs); }));
    EXPECT_TRUE(LogHas(window, u"新的产品类别创建成功！类别名称：灯具；类别号："_qs));
    EndCoolDowns(window);

    // The second one is paid through the payment window's QR code.
    window.EditProdName->setText(u"开关"_qs);
    window.ButtonNewProd->click();
    ASSERT_TRUE(WaitUntil([&] { return pay.isVisible(); }));
    const QString categoryOrder = pay.LabelOrderID->text();
    EXPECT_EQ(pay.LabelOrderPrice->text(), u"￥20.00"_qs);
    Screenshot(pay, "payment-window");
    PayShownOrder(pay, browser);
    ASSERT_TRUE(WaitUntil([&] { return LogHas(window, u"类别名称：开关"_qs); }));
    EXPECT_FALSE(pay.isVisible());
    EXPECT_TRUE(LogHas(window, u"；订单号："_qs + categoryOrder));
    EndCoolDowns(window);

    window.ButtonProdList->click();
    ASSERT_TRUE(WaitUntil([&] { return LogHas(window, u"当前共创建了2个产品类别："_qs); }));
    ASSERT_EQ(window.ComboBoxJYProd->count(), 2);
    EndCoolDowns(window);

    // Rental of the three free test IDs, then the rental shown.
    window.ComboBoxJYProd->setCurrentIndex(0);
    window.ButtonJYStart->click();
    ASSERT_TRUE(WaitUntil([&] { return LogHas(window, u"ID租用成功，相关信息如下"_qs); }));
    EndCoolDowns(window);
    window.ButtonJYDisplay->click();
    ASSERT_TRUE(WaitUntil([&] { return LogHas(window, u"当前的ID租用情况如下"_qs); }));
    EXPECT_EQ(Log(window).count(u"ID3："_qs), 2);
    EndCoolDowns(window);

    // 25 gateway IDs, paid, arriving in three pages.
    window.ComboBoxGMProd->setCurrentIndex(1);
    window.ComboBoxGMType->setCurrentIndex(2);
    window.EditGMCount->setText(u"25"_qs);
    window.ButtonGMStart->click();
    ASSERT_TRUE(WaitUntil([&] { return pay.isVisible(); }));
    const QString purchaseOrder = pay.LabelOrderID->text();
    EXPECT_NE(purchaseOrder, categoryOrder);
    EXPECT_EQ(pay.LabelOrderPrice->text(), u"￥125.00"_qs);
    PayShownOrder(pay, browser);
    const QString purchaseHead = u"ID购买成功。订单号："_qs + purchaseOrder;
    ASSERT_TRUE(WaitUntil([&] { return LogHas(window, purchaseHead); }))
        << errors.join(u'\n').toStdString();
    EXPECT_FALSE(pay.isVisible());
    const QString purchase = Log(window).mid(Log(window).indexOf(purchaseHead));
    EXPECT_TRUE(purchase.contains(u"；ID型号：网关型"_qs) || purchase.contains(u"；ID型号：2"_qs))
        << purchase.toStdString();
    static const QRegularExpression idWithPassword(u"\\d+\\[[^\\]]{8}\\]；"_qs);
    int boughtIds = 0;
    for (auto match = idWithPassword.globalMatch(purchase); match.hasNext(); match.next()) {
        ++boughtIds;
    }
    EXPECT_EQ(boughtIds, 25) << purchase.toStdString();
    EndCoolDowns(window);

    window.ButtonGMList->click();
    ASSERT_TRUE(WaitUntil([&] { return LogHas(window, u"ID购买总数量：25"_qs); }));
    EXPECT_TRUE(LogHas(window, u"；网关型ID数量：25"_qs));
    EndCoolDowns(window);

    // Both payments in the transaction table.
    window.ButtonAllRecord->click();
    ASSERT_TRUE(WaitUntil([&] { return LogHas(window, u"共有 2 条交易记录，如下："_qs); }));
    const QString records = Log(window).mid(Log(window).indexOf(u"共有 2 条交易记录"_qs));
    EXPECT_TRUE(records.contains(categoryOrder)) << records.toStdString();
    EXPECT_TRUE(records.contains(purchaseOrder)) << records.toStdString();
    EXPECT_TRUE(records.contains(u"￥20.00"_qs) && records.contains(u"￥125.00"_qs));
    Screenshot(window, "main-face");

    // The key retrieved through the password dialog; the sandbox sends one code a minute.
    std::this_thread::sleep_until(firstSms + 61s);
    window.ButtonGetPwd->click();
    ASSERT_TRUE(pwd.isVisible());
    pwd.EditPhone->setText(Phone);
    pwd.ButtonSms->click();
    const std::string secondCode = WaitForSmsCode(sandbox, 1);
    ASSERT_EQ(secondCode.size(), 6u);
    ASSERT_TRUE(WaitUntil([&] { return window.SmsCode == secondCode; }));
    pwd.EditCode->setText(QString::fromStdString(secondCode));
    pwd.ButtonPwd->click();
    ASSERT_TRUE(WaitUntil([&] { return !pwd.MemoInfo->toPlainText().isEmpty(); }));
    EXPECT_EQ(pwd.MemoInfo->toPlainText(), u"注册信息成功取回，您的开发者ID是"_qs + developerId +
                                               u"，您的登录密码是"_qs + developerKey +
                                               u"（区分大小写）。请记住本信息，并注意保密！"_qs);
    Screenshot(pwd, "password-dialog");
    pwd.ButtonClose->click();

    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    FormDeveloperReg = nullptr;
    FormDeveloperPwd = nullptr;
    FormPay = nullptr;
}

} // namespace
