/*
 * Sets up the account tests: the tick source reads Now, and both dialogs are made with the window
 * as parent and published in the globals the window's buttons open. TearDown clears those globals
 * before destroying the dialogs, then restores the default tick source. Received packets go
 * through Deliver followed by one direct call of the receive timer.
 */
#include "AccountFixture.h"

#include "Clock.h"
#include "UnitVars.h"

#include <QLineEdit>
#include <nettle/des.h>

void AccountTest::SetUp() {
    ShellTest::SetUp();
    SetTickSource([this] { return Now; });
    Workbench = &MakeWindow();
    Reg = std::make_unique<TFormDeveloperReg>(Workbench);
    Pwd = std::make_unique<TFormDeveloperPwd>(Workbench);
    FormDeveloperReg = Reg.get();
    FormDeveloperPwd = Pwd.get();
}

void AccountTest::TearDown() {
    FormDeveloperReg = nullptr;
    FormDeveloperPwd = nullptr;
    Reg.reset();
    Pwd.reset();
    SetTickSource({});
    ShellTest::TearDown();
}

std::string AccountTest::EncipheredCode(const std::string& code) const {
    std::string plain = code;
    // Zero-fills to whole 8-byte blocks: a 6-character code becomes 8 bytes, a 9-character one 16.
    plain.resize((plain.size() + 7) / 8 * 8, '\0');
    std::uint8_t key[DES_KEY_SIZE] = {};
    // The key is the first 8 bytes of CodeKey, zero-filled when CodeKey is shorter.
    for (std::size_t i = 0; i < Install.CodeKey.size() && i < DES_KEY_SIZE; ++i) {
        key[i] = static_cast<std::uint8_t>(Install.CodeKey[i]);
    }
    des_ctx context;
    des_set_key(&context, key);
    std::string cipher(plain.size(), '\0');
    des_encrypt(&context, plain.size(), reinterpret_cast<std::uint8_t*>(cipher.data()),
                reinterpret_cast<const std::uint8_t*>(plain.data()));
    return StrToHexStr(cipher);
}

void AccountTest::ReceiveCode(const std::string& code, std::uint32_t at) {
    Now = at;
    Receive(Packet(2, {{1, "1"}, {2, EncipheredCode(code)}}));
}

void AccountTest::Receive(const std::string& packet) {
    Deliver(packet);
    Workbench->TimerDoRecvTimer();
}

void AccountTest::GetCode(TSmsCodeDialog& dialog, const std::string& code, std::uint32_t at) {
    dialog.EditPhone->setText(QStringLiteral("13912345678"));
    dialog.ButtonSmsClick();
    Status(1);
    ReceiveCode(code, at);
    dialog.EditCode->setText(QString::fromStdString(code));
}
