// The main window's connection to the cloud: the SDK's initialisation, the login in its four
// modes, the status codes and the developer's login confirmation.
#include "DispatchTable.h"
#include "ErrorBox.h"
#include "SdkApi.h"
#include "TextCodec.h"
#include "UnitVars.h"
#include "UnitWorkbench.h"

#include <QLabel>
#include <QLineEdit>
#include <chrono>
#include <random>

namespace {

// Service accounts run from 8101 to 8109.
constexpr std::int32_t FirstServiceAccount = 8101;
constexpr std::int32_t ServiceAccountCount = 9;

// These three modes log in with a shared service account; every other mode, "DEV" included, uses
// the typed ID and key.
bool IsServiceMode(const std::string& mode) {
    return mode == "SMS" || mode == "REG" || mode == "PWD";
}

} // namespace

// Without installation data this shows the error and leaves SdkReady false, so LoginAs refuses as
// well.
void TFormWorkbench::InitSdk() {
    if (!Install) {
        ShowError(InstallError, QStringLiteral("错误"));
        return;
    }
    ServerAddr = Install->ServerAddr;
    ServerPort = Install->ServerPort;
    // The port is narrowed to 16 bits for the SDK.
    Sdk().SdkInit(ServerAddr.c_str(), 0, static_cast<std::uint16_t>(ServerPort), 0,
                  &TFormWorkbench::RecvCallback, &TFormWorkbench::EmptyCallback,
                  &TFormWorkbench::StatusCallback, 0);
    SdkReady = true;
}

void TFormWorkbench::ButtonLoginClick() {
    LoginAs("DEV");
}

// SetLogin must accept the ID and key before StartSDK; LoginMode is set just before starting, so
// that status 1 finds the right routine in OnlineTable.
void TFormWorkbench::LoginAs(const std::string& mode) {
    if (!SdkReady) {
        ShowError(InstallError, QStringLiteral("错误"));
        return;
    }
    std::int32_t loginId = 0;
    std::string key;
    if (IsServiceMode(mode)) {
        std::tie(loginId, key) = PickServiceAccount();
    } else {
        bool isNumber = false;
        // Text that is not a base-10 integer, such as "12a" or "", gives ID 0.
        loginId = EditDeveloperID->text().toInt(&isNumber, 10);
        if (!isNumber) {
            loginId = 0;
        }
        key = ToGbk(EditDeveloperKey->text());
    }
    // On refusal nothing is saved and LoginMode keeps its previous value.
    if (Sdk().SetLogin(loginId, key.c_str(), 0) != 0) {
        ShowError(QStringLiteral("开发者ID和登录密码不正确"), QStringLiteral("错误"));
        return;
    }
    CheckBoxSavePwdClick();
    LoginMode = mode;
    Sdk().StartSDK(0);
}

std::pair<std::int32_t, std::string> TFormWorkbench::PickServiceAccount() const {
    // The engine is reseeded from the steady clock on every call, and the pick is uniform over 0
    // to 8.
    static std::mt19937 random;
    random.seed(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    std::uniform_int_distribution<std::int32_t> pick(0, ServiceAccountCount - 1);
    // With no installation data the key is empty.
    return {FirstServiceAccount + pick(random), Install ? Install->ServiceKey : std::string()};
}

// FormWorkbench is read atomically, and a null window drops the status; queuing moves the handling
// onto the window's thread.
void TFormWorkbench::StatusCallback(std::int32_t code) {
    TFormWorkbench* window = FormWorkbench.load();
    if (window == nullptr) {
        return;
    }
    // Queued calls to one object run in the order in which they were posted.
    QMetaObject::invokeMethod(
        window, [window, code] { window->HandleStatus(code); }, Qt::QueuedConnection);
}

void TFormWorkbench::EmptyCallback(std::int32_t /*event*/, std::int32_t /*value*/) {}

// Code 1 runs the mode's online routine, 2 goes offline, 4 reports a failed login only in DEV
// mode; other codes are ignored.
void TFormWorkbench::HandleStatus(std::int32_t code) {
    switch (code) {
    case 1:
        CloudOnline();
        break;
    case 2:
        CloudOffline();
        break;
    case 4:
        if (LoginMode == "DEV") {
            ShowError(QStringLiteral("登录失败，ID或Key错误"), QStringLiteral("错误"));
        }
        break;
    default:
        break;
    }
}

// Only the first row whose mode equals LoginMode runs; an unknown mode does nothing.
void TFormWorkbench::CloudOnline() {
    for (const TOnlineRow& row : OnlineTable()) {
        if (row.Mode == LoginMode) {
            (this->*row.Routine)();
            return;
        }
    }
}

// The login confirmation is sent until one succeeds, so a reconnect after that skips it.
void TFormWorkbench::DevOnline() {
    Online = true;
    SetCloudStatus(true);
    if (!Confirmed) {
        SendLoginConfirm();
    }
}

// Only DEV mode clears Online and the status label; service modes leave both as they are.
void TFormWorkbench::CloudOffline() {
    if (LoginMode != "DEV") {
        return;
    }
    Online = false;
    SetCloudStatus(false);
}

void TFormWorkbench::SetCloudStatus(bool online) {
    LabelCloudStatus->setText(online ? QStringLiteral("在线●") : QStringLiteral("离线●"));
    QPalette colour = LabelCloudStatus->palette();
    // Red text when online, black when offline.
    colour.setColor(QPalette::WindowText, online ? QColor(255, 0, 0) : QColor(0, 0, 0));
    LabelCloudStatus->setPalette(colour);
}

// Command 7 carries the program's version text; its answer is response 8.
void TFormWorkbench::SendLoginConfirm() {
    Package.Clear();
    Package.Cmd = 7;
    Package.AddField(1, VersionText);
    SendToService(Package.GetPackage());
}

// Field 1 is the result, 3 the error text, 2 the registration time, 4 the latest version; an empty
// field 4 means no notice.
void TFormWorkbench::RecvLoginConfirm(const std::string& fields) {
    const std::string result = GetPackField(1, fields);
    const std::string latest = GetPackField(4, fields);
    if (result != "1") {
        ShowError(FromGbk(GetPackField(3, fields)), QStringLiteral("错误"));
        return;
    }
    Confirmed = true;
    LabelRegTime->setText(FromGbk(GetPackField(2, fields)));
    ShowMainPanel();
    // sameLine puts the notice on the same line as its timestamp.
    if (!latest.empty()) {
        AddLog(QStringLiteral("本软件当前最新的版本是V") + FromGbk(latest) +
                   QStringLiteral("，请到官网下载最新版本"),
               true, true);
    }
}

// The category list is requested without a log, so the combo boxes fill silently; the request goes
// out even when the confirmation failed.
void TFormWorkbench::DoLoginConfirmResponse(const std::string& fields) {
    RecvLoginConfirm(fields);
    RequestProdList(false);
}

void TFormWorkbench::SendToService(const std::string& pack) {
    // Every request goes to peer "8100", the service peer's ID, with its size narrowed to 32 bits.
    Sdk().SendPack("8100", pack.data(), static_cast<std::int32_t>(pack.size()), 0);
}
