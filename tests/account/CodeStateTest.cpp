// The verification code state: the check at the start of both action buttons, its order of
// precedence and validity period, the dialogs' lock and reset, and responses 2 that fail.
#include "AccountFixture.h"
#include "ButtonState.h"
#include "UnitVars.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdint>

namespace {

// The texts of the code check's error boxes, and the SMS button's caption without its countdown.
const QString NoCode = QStringLiteral("请先发送手机验证码");
const QString WrongCode = QStringLiteral("请输入正确的手机验证码");
const QString Expired = QStringLiteral("验证码的有效期已过");
const QString SmsCaption = QStringLiteral("向手机发送短信验证码");

// 1000 ms before the tick count wraps past 2^32.
constexpr std::uint32_t NearWrap = 0xFFFFFFFFu - 999u;

// One press of the register button: whether and when a code arrives, what is typed, and the tick
// count at the press.
struct CheckCase {
    const char* Name;
    bool CodeArrives;
    std::uint32_t Arrival;
    QString Typed;
    std::uint32_t Now;
    QString Message; // empty: the check passes
};

} // namespace

TEST_F(AccountTest, CodeCheckMessagesInTheirOrderOfPrecedence) {
    const std::string code = "Ab12";
    // Order of precedence: having no code beats everything, and a wrong code beats expiry (see
    // "wrong and expired"). The match is exact, case and blanks included. The code stays valid
    // while fewer than 120000 ms have passed since its arrival.
    const CheckCase cases[] = {
        {"no code yet", false, 0, QStringLiteral("Ab12"), 5000, NoCode},
        {"no code, nothing typed", false, 0, QString(), 5000, NoCode},
        {"right code", true, 5000, QStringLiteral("Ab12"), 5001, {}},
        {"other letter case", true, 5000, QStringLiteral("ab12"), 5001, WrongCode},
        {"trailing blank", true, 5000, QStringLiteral("Ab12 "), 5001, WrongCode},
        {"nothing typed", true, 5000, QString(), 5001, WrongCode},
        {"wrong and expired", true, 5000, QStringLiteral("Ab13"), 500000, WrongCode},
        {"last valid millisecond", true, 5000, QStringLiteral("Ab12"), 5000 + 119999, {}},
        {"exactly 120000 ms", true, 5000, QStringLiteral("Ab12"), 5000 + 120000, Expired},
        {"long expired", true, 5000, QStringLiteral("Ab12"), 5000 + 3600000, Expired},
        {"before the wrap", true, NearWrap, QStringLiteral("Ab12"), NearWrap + 500, {}},
        {"after the wrap, still valid",
         true,
         NearWrap,
         QStringLiteral("Ab12"),
         NearWrap + 119999u,
         {}},
        {"after the wrap, 120000 ms", true, NearWrap, QStringLiteral("Ab12"), NearWrap + 120000u,
         Expired},
    };
    // The wrap cases behave as unsigned 32-bit arithmetic: NearWrap is 4294966296, NearWrap +
    // 119999 wraps to 118999, and 118999 minus 4294966296 modulo 2^32 is 119999 ms, still valid.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a reset dialog with no earlier errors or logins.
        Reg->ResetDialog();
        Errors.clear();
        FakeSdk().Logins.clear();
        if (c.CodeArrives) {
            GetCode(*Reg, code, c.Arrival);
            ASSERT_EQ(Workbench->SmsCode, code);
            ASSERT_EQ(Workbench->SmsCodeTick, c.Arrival);
            // The login GetCode started is dropped, so only the press under test is counted.
            FakeSdk().Logins.clear();
        }
        Reg->EditCode->setText(c.Typed);
        Now = c.Now;
        // Pressed through the button itself, so its signal connection is part of the test.
        Reg->ButtonReg->click();
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(Errors.empty());
            // A passed check starts exactly one login in mode REG and disables the button.
            EXPECT_EQ(FakeSdk().Logins.size(), 1u);
            EXPECT_EQ(Workbench->LoginMode, "REG");
            EXPECT_FALSE(Reg->ButtonReg->isEnabled());
        } else {
            ASSERT_EQ(Errors.size(), 1u);
            EXPECT_EQ(Errors[0], (TShownError{c.Message, QStringLiteral("错误")}));
            EXPECT_TRUE(FakeSdk().Logins.empty()) << "a refused press starts no login";
            EXPECT_TRUE(Reg->ButtonReg->isEnabled()) << "nothing is locked";
            EXPECT_FALSE(Reg->EditName->isReadOnly());
        }
        EXPECT_EQ(Workbench->SmsCode, c.CodeArrives ? code : std::string())
            << "a check neither consumes nor clears the code";
    }
}

TEST_F(AccountTest, APassedCheckLocksEachDialogAndStopsTheCountdownWhereItStands) {
    struct Dialog {
        TSmsCodeDialog* Form;
        QPushButton* Action;
        QList<QLineEdit*> Edits;
        const char* Mode;
    };
    // The register dialog locks five edits and the password dialog two; each passes its check with
    // mode REG or PWD respectively.
    const Dialog dialogs[] = {
        {Reg.get(),
         Reg->ButtonReg,
         {Reg->EditPhone, Reg->EditName, Reg->EditComp, Reg->EditJob, Reg->EditCode},
         "REG"},
        {Pwd.get(), Pwd->ButtonPwd, {Pwd->EditPhone, Pwd->EditCode}, "PWD"},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.Mode);
        GetCode(*d.Form, "654321", 7000);
        // Three countdown ticks take the caption's count from 120 to 117.
        for (int tick = 0; tick < 3; ++tick) {
            d.Form->TimerTimeOutTimer();
        }
        // The press stops the countdown timer, and the caption keeps its count.
        d.Action->click();
        EXPECT_TRUE(Errors.empty());
        EXPECT_EQ(Workbench->LoginMode, d.Mode);
        for (QLineEdit* edit : d.Edits) {
            EXPECT_TRUE(edit->isReadOnly()) << edit->text().toStdString();
        }
        EXPECT_FALSE(d.Form->ButtonSms->isEnabled());
        EXPECT_FALSE(d.Action->isEnabled());
        EXPECT_FALSE(d.Form->TimerTimeOut->isActive());
        EXPECT_EQ(d.Form->ButtonSms->text(), SmsCaption + QStringLiteral("(117)"));

        // Reopening the dialog: everything editable and enabled again, texts kept.
        d.Form->ResetDialog();
        for (QLineEdit* edit : d.Edits) {
            EXPECT_FALSE(edit->isReadOnly());
        }
        EXPECT_TRUE(d.Form->ButtonSms->isEnabled());
        EXPECT_TRUE(d.Action->isEnabled());
        EXPECT_EQ(d.Form->ButtonSms->text(), SmsCaption);
        EXPECT_EQ(d.Form->EditCode->text(), QStringLiteral("654321"));
    }
}

TEST_F(AccountTest, AReopenedDialogForgetsTheCode) {
    // One tick, then the dialog is closed as rejected and reset, as the window does before opening
    // it again.
    GetCode(*Pwd, "778899", 9000);
    Pwd->TimerTimeOutTimer();
    ASSERT_EQ(Pwd->ButtonSms->text(), SmsCaption + QStringLiteral("(119)"));

    Pwd->ButtonCloseClick();
    EXPECT_EQ(Pwd->result(), QDialog::Rejected);
    Pwd->ResetDialog();
    EXPECT_TRUE(Pwd->ButtonSms->isEnabled());
    EXPECT_EQ(Pwd->ButtonSms->text(), SmsCaption);
    // The reset also zeroes the SMS button's tag.
    EXPECT_EQ(ButtonTag(Pwd->ButtonSms), 0);
    EXPECT_FALSE(Pwd->TimerTimeOut->isActive());
    EXPECT_FALSE(Pwd->EditPhone->isReadOnly());
    EXPECT_EQ(Workbench->SmsPhone, "13912345678") << "the reset leaves the phone alone";

    // The code is still typed, but it no longer counts, in either dialog.
    Now = 9001;
    Pwd->ButtonPwdClick();
    Reg->EditCode->setText(QStringLiteral("778899"));
    Reg->ButtonRegClick();
    EXPECT_EQ(Errors, (std::vector<TShownError>{{NoCode, QStringLiteral("错误")},
                                                {NoCode, QStringLiteral("错误")}}));
}

TEST_F(AccountTest, AFailedResponseKeepsTheEarlierCode) {
    GetCode(*Reg, "123456", 5000);
    const int stops = FakeSdk().StopCount;

    struct Failure {
        const char* Name;
        std::string Packet;
        std::vector<TShownError> Shown;
    };
    // A result other than "1" is dropped without a message. A field 2 that is not hex text ("G" is
    // no hex digit) shows the hex error box titled with the application title.
    const Failure failures[] = {
        {"result not 1", Packet(2, {{1, "0"}, {2, EncipheredCode("999999")}}), {}},
        {"field 2 not hex text",
         Packet(2, {{1, "1"}, {2, "0123456789ABCDEG"}}),
         {{QStringLiteral("Error: not a Hex String."), AppTitle()}}},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.Name);
        Errors.clear();
        // Time moves on 1000 ms per failure, so a changed arrival tick would show.
        Now += 1000;
        const int before = FakeSdk().StopCount;
        Receive(f.Packet);
        EXPECT_EQ(FakeSdk().StopCount, before + 1) << "the connection stops first";
        EXPECT_EQ(Errors, f.Shown);
        EXPECT_EQ(Workbench->SmsCode, "123456");
        EXPECT_EQ(Workbench->SmsCodeTick, 5000u);
    }
    // Both failures stopped the connection, once each.
    EXPECT_EQ(FakeSdk().StopCount, stops + 2);

    // Its validity still counts from its own arrival.
    Errors.clear();
    // 125000 is exactly 120000 ms after the kept arrival at 5000, so the check reports expiry.
    Now = 5000 + 120000;
    Reg->ButtonRegClick();
    EXPECT_EQ(Errors, (std::vector<TShownError>{{Expired, QStringLiteral("错误")}}));

    // A later good response replaces code and arrival.
    ReceiveCode("246810", 200000);
    EXPECT_EQ(Workbench->SmsCode, "246810");
    EXPECT_EQ(Workbench->SmsCodeTick, 200000u);
}
