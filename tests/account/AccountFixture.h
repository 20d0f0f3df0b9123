// The main window on the fake SDK with both account dialogs as the program creates them, and
// a clock that the test sets.
#pragma once

#include "ShellFixture.h"
#include "UnitDeveloperPwd.h"
#include "UnitDeveloperReg.h"

#include <cstdint>
#include <memory>
#include <string>

class AccountTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The code as the service sends it in response 2: DES-enciphered with the installation's
    // code key, zero-filled to whole blocks, as hex text.
    std::string EncipheredCode(const std::string& code) const;
    // Response 2 through the receive pipeline, handled at the tick count `at`.
    void ReceiveCode(const std::string& code, std::uint32_t at);
    // Any packet from the service peer, through the receive pipeline.
    void Receive(const std::string& packet);
    // A phone accepted by the dialog's SMS button, then a code received at `at` and typed.
    void GetCode(TSmsCodeDialog& dialog, const std::string& code, std::uint32_t at);

    std::uint32_t Now = 1000;
    TFormWorkbench* Workbench = nullptr;
    std::unique_ptr<TFormDeveloperReg> Reg;
    std::unique_ptr<TFormDeveloperPwd> Pwd;
};
