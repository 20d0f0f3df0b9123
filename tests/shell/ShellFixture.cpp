/*
 * Each test gets its world in a scratch folder. SetUp writes an installation file with a fixed
 * server and pricing host, points the environment and the settings path there, resets the fake
 * SDK, installs its table, and routes error boxes into Errors. MakeWindow creates the window,
 * whose start-up calls Init and so hands the fake its callbacks, which Deliver and Status then
 * call directly. TearDown destroys the window first, then puts back the real SDK table, the error
 * hook and the settings path.
 */
#include "ShellFixture.h"

#include "ErrorBox.h"
#include "WorkbenchSettings.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTimer>

void ShellTest::SetUp() {
    ASSERT_TRUE(Scratch.isValid());
    // Per-user data written under XDG_DATA_HOME stays inside the scratch folder.
    qputenv("XDG_DATA_HOME", Scratch.filePath(QStringLiteral("data")).toLocal8Bit());
    SettingsPathOverride() = SettingsPath();
    Install = MakeRandomInstallSettings();
    Install.ServerAddr = "127.0.0.9";
    Install.PricingHost = "pricing.example:8080";
    const std::string installFile = Scratch.filePath(QStringLiteral("install.ini")).toStdString();
    ASSERT_TRUE(SaveInstallSettings(installFile, Install));
    qputenv("WORKBENCH_INSTALL_FILE", QByteArray::fromStdString(installFile));
    // The fake is reset and bound before any window exists, because the window calls Init through
    // this table while it is created.
    FakeSdk() = TFakeSdk{};
    Sdk() = FakeSdkApi();
    SetErrorHook([this](const QString& message, const QString& caption) {
        Errors.push_back({message, caption});
    });
}

void ShellTest::TearDown() {
    Window.reset();
    Sdk() = RealSdk();
    SetErrorHook({});
    SettingsPathOverride().clear();
    qunsetenv("WORKBENCH_INSTALL_FILE");
}

TFormWorkbench& ShellTest::MakeWindow() {
    Window = std::make_unique<TFormWorkbench>();
    // Both timers are stopped at once, so tests advance them only by calling the timer slots.
    Window->TimerDoRecv->stop();
    Window->TimerButtonEnable->stop();
    return *Window;
}

std::string ShellTest::Packet(int code, const std::vector<std::pair<int, std::string>>& fields) {
    TMakePackage package;
    package.Cmd = code;
    for (const auto& [tag, value] : fields) {
        package.AddField(tag, value);
    }
    return package.GetPackage();
}

void ShellTest::Deliver(const std::string& bytes, std::int32_t sender) {
    ASSERT_NE(FakeSdk().OnRecv, nullptr);
    // The other arguments are passed as zero, and the sender defaults to the service peer.
    FakeSdk().OnRecv(0, sender, 0, bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

void ShellTest::Status(std::int32_t code) {
    ASSERT_NE(FakeSdk().OnStatus, nullptr);
    FakeSdk().OnStatus(code);
    // Processing events lets work that the callback queued for the GUI thread run before the test
    // checks its result.
    QCoreApplication::processEvents();
}

std::vector<int> ShellTest::SentCodes() {
    std::vector<int> codes;
    for (const auto& sent : FakeSdk().Packets) {
        // Every packet the window sent must be addressed to the service peer.
        EXPECT_EQ(sent.Receiver, "8100");
        codes.push_back(GetPackCmd(sent.Data));
    }
    return codes;
}

QString ShellTest::SettingsPath() const {
    return Scratch.filePath(QStringLiteral("workbench.ini"));
}

QStringList ShellTest::LogLines() const {
    // An empty memo gives a single empty string.
    return Window->MemoInfo->toPlainText().split(u'\n');
}
