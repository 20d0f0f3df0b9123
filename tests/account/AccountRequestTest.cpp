// Requests 1, 3 and 5 as they go out, and responses 4 and 6 as the user sees them.
#include "AccountFixture.h"
#include "md5.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// An MD5 digest as lowercase hex: exactly 32 characters, all from 0-9 and a-f.
bool IsLowerHexDigest(const std::string& text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

} // namespace

TEST_F(AccountTest, RequestBytesForAKnownPhone) {
    const std::string& number = Install.SignatureNumber;
    // The signatures below append this ten-character number after the separator.
    ASSERT_EQ(number.size(), 10u);

    // Request 1: the phone as typed, signed with "|".
    GetCode(*Reg, "135790", 4000);
    ASSERT_FALSE(FakeSdk().Packets.empty());
    // Example: for the typed phone, the signed text is "13912345678|" followed by the number.
    const std::string smsSignature = Md5HexText("13912345678|" + number);
    EXPECT_EQ(FakeSdk().Packets.back().Receiver, "8100");
    EXPECT_EQ(FakeSdk().Packets.back().Data, Packet(1, {{1, "13912345678"}, {2, smsSignature}}));
    EXPECT_EQ(FakeSdk().StopCount, 1) << "response 2 ends the SMS connection";

    // Request 3: the complemented phone, signed in that form; empty entries stay empty.
    Reg->EditName->setText(QStringLiteral("张三"));
    Reg->ButtonRegClick();
    ASSERT_TRUE(Errors.empty());
    // Packets are cleared before the connection reports status 1, the moment the pending request
    // is sent, so exactly one new packet is checked.
    FakeSdk().Packets.clear();
    Status(1);
    ASSERT_EQ(FakeSdk().Packets.size(), 1u);
    // Each digit d of the typed phone is sent as 9 - d, so 13912345678 becomes 86087654321, and
    // the signature covers that form.
    EXPECT_EQ(FakeSdk().Packets[0].Data, Packet(3, {{1, "86087654321"},
                                                    {2, ""},
                                                    {3, ""},
                                                    {4, "\xD5\xC5\xC8\xFD"},
                                                    {5, Md5HexText("86087654321|" + number)}}));

    // Request 5: the phone as typed again, signed with "&".
    GetCode(*Pwd, "135790", 8000);
    Pwd->ButtonPwdClick();
    ASSERT_TRUE(Errors.empty());
    FakeSdk().Packets.clear();
    Status(1);
    ASSERT_EQ(FakeSdk().Packets.size(), 1u);
    const std::string pwdSignature = Md5HexText("13912345678&" + number);
    EXPECT_EQ(FakeSdk().Packets[0].Data, Packet(5, {{1, "13912345678"}, {2, pwdSignature}}));
    // Both digests are well formed, and the separator alone makes them differ.
    EXPECT_TRUE(IsLowerHexDigest(smsSignature));
    EXPECT_TRUE(IsLowerHexDigest(pwdSignature));
    EXPECT_NE(smsSignature, pwdSignature);
}

TEST_F(AccountTest, RequestsTakeThePhoneOfTheDialogAtSendingTime) {
    // Both dialogs send what the phone edit holds when the connection comes up, whatever
    // the SMS button was pressed for.
    GetCode(*Reg, "135790", 4000);
    Reg->EditComp->setText(QStringLiteral("ACME"));
    Reg->EditJob->setText(QStringLiteral("CTO"));
    Reg->ButtonRegClick();
    // Changed after the press but before status 1; the request still carries the complemented text
    // of this edit, not of the phone the code was asked for.
    Reg->EditPhone->setText(QStringLiteral("1380000000a"));
    FakeSdk().Packets.clear();
    Status(1);
    ASSERT_EQ(FakeSdk().Packets.size(), 1u);
    const std::string fields(PackFieldList(FakeSdk().Packets[0].Data));
    EXPECT_EQ(GetPackField(1, fields), "86199999999");
    EXPECT_EQ(GetPackField(2, fields), "ACME");
    EXPECT_EQ(GetPackField(3, fields), "CTO");
    EXPECT_EQ(GetPackField(5, fields), Md5HexText("86199999999|" + Install.SignatureNumber));

    GetCode(*Pwd, "135790", 8000);
    Pwd->ButtonPwdClick();
    Pwd->EditPhone->setText(QStringLiteral("15000000001"));
    FakeSdk().Packets.clear();
    Status(1);
    ASSERT_EQ(FakeSdk().Packets.size(), 1u);
    EXPECT_EQ(GetPackField(1, PackFieldList(FakeSdk().Packets[0].Data)), "15000000001");
    // SmsPhone keeps the number of the last accepted SMS press, not what was sent.
    EXPECT_EQ(Workbench->SmsPhone, "13912345678");
}

TEST_F(AccountTest, ResponsesShowTheirResultInTheDialogAndTheLoginPanel) {
    const QString kept = QStringLiteral("保密");
    struct Case {
        const char* Name;
        std::string Packet;
        QTextEdit* Memo;
        QString Text;
        bool FillsLogin;
    };
    // Each case gives a response packet, the dialog memo it must fill, the exact text expected
    // there, and whether the login edits take the ID and password. An empty expected text means
    // the earlier memo text is cleared.
    const Case cases[] = {
        {"registered", Packet(4, {{1, "1"}, {2, "10000123"}, {3, "aB3dE6gH"}}), Reg->MemoInfo,
         QStringLiteral("注册成功，您的开发者ID是10000123，您的登录密码是aB3dE6gH"
                        "（区分大小写）。请记住本信息，并注意保密！"),
         true},
        {"registration refused with a reason",
         Packet(4, {{1, "0"}, {4, "\xCA\xD6\xBB\xFA\xBA\xC5\xD2\xD1\xD7\xA2\xB2\xE1"}}),
         Reg->MemoInfo, QStringLiteral("手机号已注册"), false},
        {"registration refused without a reason", Packet(4, {{1, "0"}}), Reg->MemoInfo,
         QStringLiteral("注册失败"), false},
        {"retrieved", Packet(6, {{1, "1"}, {2, "10000456"}, {3, "Zx9Yw8Vu"}}), Pwd->MemoInfo,
         QStringLiteral("注册信息成功取回，您的开发者ID是10000456，您的登录密码是Zx9Yw8Vu"
                        "（区分大小写）。请记住本信息，并注意保密！"),
         true},
        {"retrieval refused",
         Packet(6, {{1, "0"}, {2, "10000456"}, {3, "Zx9Yw8Vu"}, {4, "\xCE\xB4\xD7\xA2\xB2\xE1"}}),
         Pwd->MemoInfo, QStringLiteral("未注册"), false},
        {"retrieval refused without a text", Packet(6, {{1, "2"}}), Pwd->MemoInfo, QString(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Known login texts and an old memo text make any overwrite, or its absence, visible.
        Workbench->EditDeveloperID->setText(QStringLiteral("10000001"));
        Workbench->EditDeveloperKey->setText(kept);
        c.Memo->setPlainText(QStringLiteral("earlier result"));
        const int stops = FakeSdk().StopCount;
        Receive(c.Packet);
        // Every response, success or refusal, stops the connection once.
        EXPECT_EQ(FakeSdk().StopCount, stops + 1);
        EXPECT_EQ(c.Memo->toPlainText(), c.Text);
        const std::string fields(PackFieldList(c.Packet));
        if (c.FillsLogin) {
            // A success copies its ID and password fields into the login edits; a refusal leaves
            // them as they were.
            EXPECT_EQ(Workbench->EditDeveloperID->text().toStdString(), GetPackField(2, fields));
            EXPECT_EQ(Workbench->EditDeveloperKey->text().toStdString(), GetPackField(3, fields));
        } else {
            EXPECT_EQ(Workbench->EditDeveloperID->text(), QStringLiteral("10000001"));
            EXPECT_EQ(Workbench->EditDeveloperKey->text(), kept);
        }
    }
    // No case may raise an error box.
    EXPECT_TRUE(Errors.empty());
}
