// Request 5 asks for the developer ID and key that belong to a phone number; response 6
// brings them, or a text that says why not.
#include "SdkApi.h"
#include "SmsCode.h"
#include "TextCodec.h"
#include "UnitDeveloperPwd.h"
#include "UnitVars.h"
#include "UnitWorkbench.h"

#include <QLineEdit>

void TFormWorkbench::SendPwdRequest() {
    if (!Install || FormDeveloperPwd == nullptr) {
        return;
    }
    // Sent as typed, without the complement that registration applies, and signed with "&".
    const std::string phone = ToGbk(FormDeveloperPwd->EditPhone->text());
    Package.Clear();
    Package.Cmd = 5;
    Package.AddField(1, phone);
    Package.AddField(2, RequestSignature(phone, '&', Install->SignatureNumber));
    SendToService(Package.GetPackage());
}

void TFormWorkbench::DoPwdResponse(const std::string& fields) {
    Sdk().StopSDK(0);
    if (FormDeveloperPwd == nullptr) {
        return;
    }
    if (GetPackField(1, fields) != "1") {
        FormDeveloperPwd->ShowResult(FromGbk(GetPackField(4, fields)));
        return;
    }
    const QString id = FromGbk(GetPackField(2, fields));
    const QString key = FromGbk(GetPackField(3, fields));
    FormDeveloperPwd->ShowResult(QStringLiteral("注册信息成功取回，您的开发者ID是") + id +
                                 QStringLiteral("，您的登录密码是") + key +
                                 QStringLiteral("（区分大小写）。请记住本信息，并注意保密！"));
    EditDeveloperID->setText(id);
    EditDeveloperKey->setText(key);
}
