// A main window on the fake SDK, with its settings, seal key and installation file in a
// scratch folder and the error box replaced by a list of what it would have shown.
#pragma once

#include "FakeSdk.h"
#include "InstallSettings.h"
#include "UnitWorkbench.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

struct TShownError {
    QString Message;
    QString Caption;
    bool operator==(const TShownError&) const = default;
};

inline void PrintTo(const TShownError& error, std::ostream* out) {
    *out << '"' << error.Message.toStdString() << "\" / \"" << error.Caption.toStdString() << '"';
}

class ShellTest : public ::testing::Test {
public:
    // A window as the program creates it, with its timers stopped so that tests tick them.
    TFormWorkbench& MakeWindow();

    // Service packet with the fields in order.
    static std::string Packet(int code, const std::vector<std::pair<int, std::string>>& fields);
    // Hands bytes to the window's receive callback, as the SDK's thread would.
    static void Deliver(const std::string& bytes, std::int32_t sender = TFormWorkbench::ServiceId);
    // Status code through the callback, then the GUI thread's queued work.
    static void Status(std::int32_t code);
    // The command codes of the packets sent so far.
    static std::vector<int> SentCodes();

protected:
    void SetUp() override;
    void TearDown() override;

    QString SettingsPath() const;
    QStringList LogLines() const;

    QTemporaryDir Scratch;
    InstallSettings Install;
    std::unique_ptr<TFormWorkbench> Window;
    std::vector<TShownError> Errors;
};
