// The SMS button of both dialogs: the phone check and the 120-second countdown.
#include "AccountFixture.h"
#include "ButtonState.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The button's normal caption; during the countdown each tick appends the seconds left in
// brackets.
const QString SmsCaption = QStringLiteral("向手机发送短信验证码");

} // namespace

// Each refused text, on each dialog, must show exactly one error with this message and title. It
// must also leave the dialog as it was: the button enabled, the phone editable, the timer stopped
// and the button's tag at 0.
TEST_F(AccountTest, PhoneTextsThatAreRefused) {
    const char* refused[] = {
        "",            // nothing typed
        "1391234567",  // ten digits
        "23912345678", // eleven digits that begin with 2
        "1391234567a", // ten digits and a letter
        "1391234567 ", // a trailing blank
        " 1391234567", // a leading blank
        "1-391234567", // a sign inside
    };
    // Both dialogs run through the same loop by way of their TSmsCodeDialog base.
    for (TSmsCodeDialog* dialog :
         {static_cast<TSmsCodeDialog*>(Reg.get()), static_cast<TSmsCodeDialog*>(Pwd.get())}) {
        for (const char* phone : refused) {
            SCOPED_TRACE(phone);
            // Cleared for each case so that the size check counts only the error from this click.
            Errors.clear();
            dialog->EditPhone->setText(QString::fromLatin1(phone));
            dialog->ButtonSms->click();
            ASSERT_EQ(Errors.size(), 1u);
            EXPECT_EQ(Errors[0],
                      (TShownError{QStringLiteral("手机号码格式不正确"), QStringLiteral("错误")}));
            EXPECT_TRUE(dialog->ButtonSms->isEnabled());
            EXPECT_FALSE(dialog->EditPhone->isReadOnly());
            EXPECT_FALSE(dialog->TimerTimeOut->isActive());
            EXPECT_EQ(ButtonTag(dialog->ButtonSms), 0);
        }
    }
    // After all fourteen refused clicks, across both dialogs, the fake SDK has seen no login and
    // no SMS phone has been stored.
    EXPECT_TRUE(FakeSdk().Logins.empty()) << "no login for a refused phone";
    EXPECT_TRUE(Workbench->SmsPhone.empty());
}

// An accepted phone locks the dialog: the button is disabled, the phone is read only, and a
// one-second timer runs with the tag at 120, the seconds left. Each accepted click also starts an
// SMS login for that phone.
TEST_F(AccountTest, ElevenDigitsBeginningWithOneStartTheCountdownAndTheSmsLogin) {
    for (TSmsCodeDialog* dialog :
         {static_cast<TSmsCodeDialog*>(Reg.get()), static_cast<TSmsCodeDialog*>(Pwd.get())}) {
        const QString phone =
            dialog == Reg.get() ? QStringLiteral("10000000000") : QStringLiteral("19999999999");
        dialog->EditPhone->setText(phone);
        dialog->ButtonSms->click();
        EXPECT_TRUE(Errors.empty());
        EXPECT_FALSE(dialog->ButtonSms->isEnabled());
        EXPECT_TRUE(dialog->EditPhone->isReadOnly());
        EXPECT_TRUE(dialog->TimerTimeOut->isActive());
        EXPECT_EQ(dialog->TimerTimeOut->interval(), 1000);
        EXPECT_EQ(ButtonTag(dialog->ButtonSms), 120);
        EXPECT_EQ(dialog->ButtonSms->text(), SmsCaption) << "the first tick shows the count";
        EXPECT_EQ(Workbench->SmsPhone, phone.toStdString());
        EXPECT_EQ(Workbench->LoginMode, "SMS");
    }
    // One login per dialog, so two in all.
    ASSERT_EQ(FakeSdk().Logins.size(), 2u);
    EXPECT_GE(FakeSdk().Logins[1].Id, 8101);
    EXPECT_LE(FakeSdk().Logins[1].Id, 8109);
}

// The click sets the tag to 120, and tick n shows 120 minus n. So tick 1 shows "(119)", tick 119
// (captions[118]) shows "(1)", and tick 120 reaches 0 and restores the plain caption instead of
// showing "(0)". The assert before each tick checks that the button is not released early.
TEST_F(AccountTest, CountdownCaptionsFrom119DownToTheNormalCaption) {
    Reg->EditPhone->setText(QStringLiteral("13912345678"));
    Reg->ButtonSmsClick();
    QStringList captions;
    for (int tick = 1; tick <= 120; ++tick) {
        ASSERT_FALSE(Reg->ButtonSms->isEnabled()) << "tick " << tick;
        Reg->TimerTimeOutTimer();
        captions << Reg->ButtonSms->text();
    }
    EXPECT_EQ(captions.front(), SmsCaption + QStringLiteral("(119)"));
    EXPECT_EQ(captions[1], SmsCaption + QStringLiteral("(118)"));
    EXPECT_EQ(captions[118], SmsCaption + QStringLiteral("(1)"));
    EXPECT_EQ(captions.back(), SmsCaption);
    // No tick ever shows the starting count or zero.
    for (const QString& caption : captions) {
        EXPECT_FALSE(caption.endsWith(QStringLiteral("(0)")) ||
                     caption.endsWith(QStringLiteral("(120)")))
            << caption.toStdString();
    }
    EXPECT_TRUE(Reg->ButtonSms->isEnabled());
    EXPECT_FALSE(Reg->EditPhone->isReadOnly());
    EXPECT_FALSE(Reg->TimerTimeOut->isActive());

    // A stray tick after the end changes nothing.
    Reg->TimerTimeOutTimer();
    EXPECT_EQ(Reg->ButtonSms->text(), SmsCaption);
    EXPECT_EQ(ButtonTag(Reg->ButtonSms), 0);
}
