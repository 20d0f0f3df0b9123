// A developer logs in with the real window and the real SDK against a sandbox cloud.
#include "ErrorBox.h"
#include "InstallSettings.h"
#include "SandboxProcess.h"
#include "UnitWorkbench.h"
#include "WorkbenchSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the event loop in slices of up to 20 ms for at most 20 s. It checks once more at the end,
// so a condition met at the deadline still counts.
bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

} // namespace

TEST(CloudLogin, ADeveloperLogsInAndSeesTheMainFace) {
    TempFolder folder;
    SandboxProcess sandbox(folder.Path());
    std::string error;
    // The sandbox starts with port 0; the port it actually uses is read back with Port() below.
    ASSERT_TRUE(sandbox.Start(0, &error)) << error;
    const auto developer = sandbox.AddDeveloper();
    ASSERT_TRUE(developer);

    // The client reaches the sandbox through its installation file.
    auto install = LoadInstallSettings(sandbox.InstallFile(), &error);
    ASSERT_TRUE(install) << error;
    // A copy of the sandbox's installation file, pointed at the loopback address and the sandbox
    // port, is saved in the temp folder. The environment and the settings override send the
    // client's install file, user data and settings there.
    install->ServerAddr = "127.0.0.1";
    install->ServerPort = sandbox.Port();
    const auto clientInstall = folder.Path() / "client-installation.ini";
    ASSERT_TRUE(SaveInstallSettings(clientInstall, *install, &error)) << error;
    qputenv("WORKBENCH_INSTALL_FILE", QByteArray::fromStdString(clientInstall.string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((folder.Path() / "user").string()));
    SettingsPathOverride() = QString::fromStdString((folder.Path() / "workbench.ini").string());

    std::vector<std::pair<QString, QString>> errors;
    // Every error box is collected instead of shown, so the test can wait for the refusal and
    // count messages.
    SetErrorHook([&errors](const QString& message, const QString& caption) {
        errors.emplace_back(message, caption);
    });

    {
        // The window lives in its own block, so it is destroyed before the hook and the settings
        // override are reset and the sandbox is stopped.
        TFormWorkbench window;
        window.show();
        ASSERT_TRUE(errors.empty()) << errors[0].first.toStdString();

        // A wrong key: the cloud refuses, and the developer is told.
        window.EditDeveloperID->setText(QString::number(developer->id));
        window.EditDeveloperKey->setText(QStringLiteral("wrong"));
        window.ButtonLogin->click();
        // The real SDK answers asynchronously, so the test waits on the collected errors rather
        // than checking right after the click.
        ASSERT_TRUE(WaitUntil([&] { return !errors.empty(); }));
        EXPECT_EQ(errors[0],
                  std::make_pair(QStringLiteral("登录失败，ID或Key错误"), QStringLiteral("错误")));
        EXPECT_FALSE(window.Online);

        window.EditDeveloperKey->setText(QString::fromStdString(developer->key));
        window.ButtonLogin->click();
        ASSERT_TRUE(WaitUntil([&] { return window.Confirmed; }));
        // The correct key adds no error box, and the window is online with the developer's ID and
        // a date as registration time.
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(window.Online);
        EXPECT_EQ(window.LabelCloudStatus->text(), QStringLiteral("在线●"));
        EXPECT_FALSE(window.PanelMain->isHidden());
        EXPECT_EQ(window.LabelDevID->text(), QString::number(developer->id));
        static const QRegularExpression time(QStringLiteral("\\d{4}.\\d\\d.\\d\\d"));
        EXPECT_TRUE(time.match(window.LabelRegTime->text()).hasMatch())
            << window.LabelRegTime->text().toStdString();
        EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("开发者客户端 [版本：V")));
    }
    SetErrorHook({});
    SettingsPathOverride().clear();
    // The sandbox must exit with code 0.
    EXPECT_EQ(sandbox.Terminate(), 0);
}
