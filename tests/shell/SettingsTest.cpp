// The remembered login, the login face at start, and the pricing link.
#include "KeySeal.h"
#include "ShellFixture.h"
#include "WorkbenchSettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QUrl>

namespace {

// Opens the INI file directly, so tests can read what the window stored or seed what it will read.
QSettings Ini(const QString& path) {
    return QSettings(path, QSettings::IniFormat);
}

// Registered as the http handler, it records opened URLs instead of starting a browser. The
// Q_OBJECT slot is why SettingsTest.moc is included at the end.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened.push_back(url); }
};

} // namespace

// The program's last extension is replaced by ".ini", and a program without one gains it. A dot in
// the folder name or a leading dot in the file name is not taken as an extension.
TEST(WorkbenchSettings, TheFileBesideTheProgramTakesItsName) {
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/wb/bin/workbench", "/opt/wb/bin/workbench.ini"},
        {"/opt/wb/Workbench.EXE", "/opt/wb/Workbench.ini"},
        {"/opt/wb.d/workbench", "/opt/wb.d/workbench.ini"},
        {"/opt/wb/.hidden", "/opt/wb/.hidden.ini"}};
    for (const auto& [program, ini] : cases) {
        EXPECT_EQ(IniPathBeside(QString::fromLatin1(program)), QString::fromLatin1(ini));
    }
}

// With no settings file, the window starts with empty fields and the box unticked, and writes no
// file. The login face is fixed in size with no maximize button, the main panel and cloud tab are
// hidden, and the main size is kept for later.
TEST_F(ShellTest, FirstStartShowsAnEmptyLoginFaceAndWritesNothing) {
    TFormWorkbench& window = MakeWindow();
    EXPECT_TRUE(window.EditDeveloperID->text().isEmpty());
    EXPECT_TRUE(window.EditDeveloperKey->text().isEmpty());
    EXPECT_FALSE(window.CheckBoxSavePwd->isChecked());
    EXPECT_FALSE(QFile::exists(SettingsPath()));

    EXPECT_EQ(window.windowTitle(), QStringLiteral("登录开发者客户端"));
    EXPECT_EQ(window.size(), QSize(440, 240));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the login face is not resizable";
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window.PanelMain->isHidden());
    EXPECT_FALSE(
        window.PageControl1->isTabVisible(window.PageControl1->indexOf(window.TabSheetCloud)));
    EXPECT_EQ(window.MainWidth, 650);
    EXPECT_EQ(window.MainHeight, 581);

    // The SDK is initialised last, with the installation's server and nothing sent.
    EXPECT_EQ(FakeSdk().InitCount, 1);
    // InitAddr is the ServerAddr the fixture wrote into the installation file.
    EXPECT_EQ(FakeSdk().InitAddr, "127.0.0.9");
    EXPECT_EQ(FakeSdk().InitPort, 16800);
    EXPECT_TRUE(FakeSdk().Packets.empty());
    EXPECT_TRUE(Errors.empty());
}

TEST_F(ShellTest, TickingTheBoxStoresTheSealedKeyAndClearingItWipesBoth) {
    TFormWorkbench& window = MakeWindow();
    window.EditDeveloperID->setText(QStringLiteral("10000001"));
    window.EditDeveloperKey->setText(QStringLiteral("Ab3$xY7z"));

    // Clicking the box writes the user, the save flag "1" and the sealed key at once, without any
    // login.
    window.CheckBoxSavePwd->click();
    {
        const QSettings ini = Ini(SettingsPath());
        EXPECT_EQ(ini.value(QStringLiteral("main/user")).toString(), QStringLiteral("10000001"));
        EXPECT_EQ(ini.value(QStringLiteral("main/save")).toString(), QStringLiteral("1"));
        const QString pass = ini.value(QStringLiteral("main/pass")).toString();
        EXPECT_NE(pass, QStringLiteral("Ab3$xY7z"));
        // The stored pass opens with the default seal key file, the same one a later window will
        // use.
        EXPECT_EQ(UnsealKey(pass.toStdString(), DefaultSealKeyPath()), "Ab3$xY7z");
    }
    QFile file(SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Ab3$xY7z")) << "the plain key is never written";
    file.close();

    // A new window reads it back.
    Window.reset();
    TFormWorkbench& again = MakeWindow();
    EXPECT_EQ(again.EditDeveloperID->text(), QStringLiteral("10000001"));
    EXPECT_EQ(again.EditDeveloperKey->text(), QStringLiteral("Ab3$xY7z"));
    EXPECT_TRUE(again.CheckBoxSavePwd->isChecked());

    // Unticking writes empty user and pass values and "0" for the save flag.
    again.CheckBoxSavePwd->click();
    const QSettings ini = Ini(SettingsPath());
    EXPECT_EQ(ini.value(QStringLiteral("main/user")).toString(), QString());
    EXPECT_EQ(ini.value(QStringLiteral("main/pass")).toString(), QString());
    EXPECT_EQ(ini.value(QStringLiteral("main/save")).toString(), QStringLiteral("0"));
}

// Each round seeds the file, then builds a window. A pass that does not unseal is shown as it
// stands, cut to the edit's limit. Save values "1" and "7" tick the box, while "0" and "yes" leave
// it clear.
TEST_F(ShellTest, AValueThatDoesNotUnsealIsTakenAsAPlainKey) {
    struct Case {
        const char* Pass;
        const char* Save;
        bool Saved;
    };
    // A sealed value from another user's key does not unseal and shows as it stands.
    const std::string foreign =
        SealKey("secret12", Scratch.filePath(QStringLiteral("other.key")).toStdString()).value();
    const Case cases[] = {{"abc12345", "1", true},
                          {"k", "7", true},
                          {"k", "0", false},
                          {"k", "yes", false},
                          {foreign.c_str(), "1", true}};
    for (const Case& c : cases) {
        {
            QSettings ini = Ini(SettingsPath());
            ini.setValue(QStringLiteral("main/user"), QStringLiteral("42"));
            ini.setValue(QStringLiteral("main/pass"), QString::fromLatin1(c.Pass));
            ini.setValue(QStringLiteral("main/save"), QString::fromLatin1(c.Save));
        }
        // MakeWindow replaces the previous round's window, so each window reads the values just
        // seeded.
        TFormWorkbench& window = MakeWindow();
        EXPECT_EQ(window.EditDeveloperID->text(), QStringLiteral("42"));
        // The edit holds at most 8 characters.
        EXPECT_EQ(window.EditDeveloperKey->text(), QString::fromLatin1(c.Pass).left(8)) << c.Pass;
        EXPECT_EQ(window.CheckBoxSavePwd->isChecked(), c.Saved) << c.Save;
    }
}

TEST_F(ShellTest, AnAcceptedLoginStoresTheLoginAndARefusedOneDoesNot) {
    TFormWorkbench& window = MakeWindow();
    window.EditDeveloperID->setText(QStringLiteral("10000001"));
    window.EditDeveloperKey->setText(QStringLiteral("key12345"));
    window.CheckBoxSavePwd->setChecked(true);

    // A SetLogin result of 1 counts as refused: nothing is saved even with the box ticked. The
    // result 0 is accepted, and the login is stored.
    FakeSdk().SetLoginResult = 1;
    window.ButtonLogin->click();
    EXPECT_FALSE(QFile::exists(SettingsPath()));

    FakeSdk().SetLoginResult = 0;
    window.ButtonLogin->click();
    const QSettings ini = Ini(SettingsPath());
    EXPECT_EQ(ini.value(QStringLiteral("main/user")).toString(), QStringLiteral("10000001"));
    EXPECT_EQ(ini.value(QStringLiteral("main/save")).toString(), QStringLiteral("1"));
}

TEST_F(ShellTest, AMissingInstallationFileIsReportedAndLoginIsRefused) {
    // The environment variable points at a file that does not exist. The window then shows one
    // error naming that file and never initialises the SDK. A later login click shows a second
    // error and sends no login.
    qputenv("WORKBENCH_INSTALL_FILE",
            Scratch.filePath(QStringLiteral("missing.ini")).toLocal8Bit());
    TFormWorkbench& window = MakeWindow();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].Caption, QStringLiteral("错误"));
    EXPECT_TRUE(Errors[0].Message.contains(QStringLiteral("missing.ini")));
    EXPECT_EQ(FakeSdk().InitCount, 0);

    window.ButtonLogin->click();
    EXPECT_EQ(Errors.size(), 2u);
    EXPECT_TRUE(FakeSdk().Logins.empty());
}

TEST_F(ShellTest, ClickingThePricingLinkOpensItInTheBrowser) {
    TUrlCatcher catcher;
    // The handler is set before the window exists and removed right after the event, before any
    // ASSERT could return early and leave it set.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "Open");
    TFormWorkbench& window = MakeWindow();
    EXPECT_EQ(window.Edit1->text(),
              QStringLiteral("http://pricing.example:8080/document.asp?ItemID=150"));
    // Only a left-button release at a point inside the edit is sent, and that alone opens the
    // edit's text as a URL.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.Edit1, &release);
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(catcher.Opened.size(), 1);
    EXPECT_EQ(catcher.Opened[0], QUrl(window.Edit1->text()));
}

#include "SettingsTest.moc"
