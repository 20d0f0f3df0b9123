// The main window's creation, its two faces, the remembered login and the simple handlers.
#include "UnitWorkbench.h"

#include "ButtonState.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "SdkApi.h"
#include "UnitCommon.h"
#include "UnitDeveloperPwd.h"
#include "UnitDeveloperReg.h"
#include "UnitVars.h"
#include "WorkbenchSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

TFormWorkbench::TFormWorkbench(QWidget* parent) : QWidget(parent) {
    // Published in the atomic global first, so anything that reaches the window through it finds
    // this one. The destructor clears it only while it still points here.
    FormWorkbench.store(this);
    setWindowTitle(AppTitle());
    setFont(SongFont(12));
    resize(MainWidth, MainHeight);
    BuildLoginPanel();
    BuildMainPanel();

    // The one-second timer runs from construction and drives the command buttons' cool-down ticks.
    TimerButtonEnable = new QTimer(this);
    TimerButtonEnable->setInterval(1000);
    connect(TimerButtonEnable, &QTimer::timeout, this, &TFormWorkbench::TimerButtonEnableTimer);
    TimerButtonEnable->start();

    // The 1 ms receive timer drains the queue the receive callback fills. It is started in
    // FormCreate, just before InitSdk.
    TimerDoRecv = new QTimer(this);
    TimerDoRecv->setInterval(1);
    connect(TimerDoRecv, &QTimer::timeout, this, &TFormWorkbench::TimerDoRecvTimer);

    FormCreate();
}

// Receiving stops first, so no queued packet is dispatched during teardown. The global is cleared
// only if it still holds this window, and the SDK is stopped only when SdkReady is set.
TFormWorkbench::~TFormWorkbench() {
    TimerDoRecv->stop();
    TFormWorkbench* self = this;
    FormWorkbench.compare_exchange_strong(self, nullptr);
    if (SdkReady) {
        Sdk().StopSDK(0);
    }
}

void TFormWorkbench::FormCreate() {
    VersionText = GetFileVersionText();
    const TLoginSettings settings = ReadLoginSettings(WorkbenchIniPath());
    EditDeveloperID->setText(settings.User);
    EditDeveloperKey->setText(settings.Key);
    CheckBoxSavePwd->setChecked(settings.Save);
    setWindowTitle(QStringLiteral("登录开发者客户端"));
    PageControl1->setCurrentIndex(0);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheetCloud), false);
    // The window's current size is kept before the login face is shown, and ShowMainPanel resizes
    // back to it.
    MainWidth = width();
    MainHeight = height();
    ShowLoginFace();
    // ---- Account: the verification code state starts empty here.
    SmsCode.clear();
    SmsCodeTick = 0;
    LabelRegTime->clear();
    Online = false;
    Confirmed = false;
    SetButtonHint(ButtonNewProd, ButtonNewProd->text());

    std::string error;
    // Without usable installation settings, Install stays empty, Edit1 gets no link, and the error
    // text names the file and the loader's reason.
    Install = LoadInstallSettings(DefaultInstallFilePath(), &error);
    if (Install) {
        Edit1->setText(PricingLink());
    } else {
        InstallError = QStringLiteral("安装设置文件无法使用，不能登录：") +
                       QString::fromStdString(DefaultInstallFilePath().string()) +
                       QStringLiteral("（") + QString::fromStdString(error) + QStringLiteral("）");
    }
    TimerDoRecv->start();
    InitSdk();
}

QString TFormWorkbench::PricingLink() const {
    if (!Install) {
        return {};
    }
    return QStringLiteral("http://") + QString::fromStdString(Install->PricingHost) +
           QStringLiteral("/document.asp?ItemID=150");
}

void TFormWorkbench::ShowMainPanel() {
    setWindowTitle(AppTitle() + QStringLiteral(" [版本：V") + QString::fromStdString(VersionText) +
                   QStringLiteral("]"));
    PanelLogin->hide();
    // Visibility is read before setWindowFlags, because changing the flags hides a shown window
    // and it must be shown again at the end.
    const bool wasVisible = isVisible();
    setWindowFlags(Qt::Window);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setPalette(QPalette());
    setAutoFillBackground(false);
    resize(MainWidth, MainHeight);
    PanelMain->setGeometry(rect());
    CentreOnDesktop();
    LabelDevID->setText(EditDeveloperID->text());
    PanelMain->show();
    if (wasVisible) {
        show(); // a new border hides the window
    }
}

void TFormWorkbench::ButtonCancelClick() {
    close();
}

void TFormWorkbench::ButtonRegistClick() {
    // Modal over the main window, without a nested event loop: nothing waits for its result.
    FormDeveloperReg->ResetDialog();
    FormDeveloperReg->open();
}

void TFormWorkbench::ButtonGetPwdClick() {
    // Modal over the main window, without a nested event loop: nothing waits for its result.
    FormDeveloperPwd->ResetDialog();
    FormDeveloperPwd->open();
}

void TFormWorkbench::Edit1Click() {
    OpenLink(Edit1);
}

// Only a line edit's text is opened as a URL; any other control is ignored.
void TFormWorkbench::OpenLink(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QDesktopServices::openUrl(QUrl(edit->text()));
    }
}

// Writes on every toggle. Checked saves the current ID and, when it can be sealed, the key;
// unchecked overwrites both with empty values.
void TFormWorkbench::CheckBoxSavePwdClick() {
    WriteLoginSettings(WorkbenchIniPath(),
                       TLoginSettings{EditDeveloperID->text(), EditDeveloperKey->text(),
                                      CheckBoxSavePwd->isChecked()});
}

// Centres on the screen's available area, which leaves out taskbars; with no screen the window
// stays put. Example: a 1920 by 1040 area at the origin centres at 959,519, so a 650 by 581 window
// moves to 634,229.
void TFormWorkbench::CentreOnDesktop() {
    if (const QScreen* display = screen()) {
        const QRect desktop = display->availableGeometry();
        move(desktop.center() - QPoint(width() / 2, height() / 2));
    }
}

void TFormWorkbench::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter is handled only while the login face shows; on the main face it goes to the base
    // class.
    if (enter && !PanelLogin->isHidden()) {
        // Enter presses the focused button, else the default button.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
            focused->click();
        } else {
            ButtonLogin->click();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFormWorkbench::closeEvent(QCloseEvent* event) {
    event->accept();
    QCoreApplication::quit();
}

bool TFormWorkbench::eventFilter(QObject* watched, QEvent* event) {
    // Edit1 acts like a link: a mouse release opens its text, and the base result is returned so
    // the edit still handles the release.
    if (watched == Edit1 && event->type() == QEvent::MouseButtonRelease) {
        Edit1Click();
    }
    return QWidget::eventFilter(watched, event);
}
