// Request 3 registers a new developer with the dialog's entries; response 4 brings the new
// developer ID and key.
#include "SdkApi.h"
#include "SmsCode.h"
#include "TextCodec.h"
#include "UnitCommon.h"
#include "UnitDeveloperReg.h"
#include "UnitVars.h"
#include "UnitWorkbench.h"

#include <QLineEdit>

void TFormWorkbench::SendRegRequest() {
    if (!Install || FormDeveloperReg == nullptr) {
        return;
    }
    const TFormDeveloperReg& dialog = *FormDeveloperReg;
    // The phone travels with its digits complemented, and is signed in that form.
    const std::string phone = ComplementDigits(ToGbk(dialog.EditPhone->text()));
    Package.Clear();
    Package.Cmd = 3;
    Package.AddField(1, phone);
    Package.AddField(2, ToGbk(dialog.EditComp->text()));
    Package.AddField(3, ToGbk(dialog.EditJob->text()));
    Package.AddField(4, ToGbk(dialog.EditName->text()));
    Package.AddField(5, RequestSignature(phone, '|', Install->SignatureNumber));
    SendToService(Package.GetPackage());
}

void TFormWorkbench::DoRegResponse(const std::string& fields) {
    Sdk().StopSDK(0);
    if (FormDeveloperReg == nullptr) {
        return;
    }
    if (GetPackField(1, fields) != "1") {
        // The dialog stays locked; the user learns why, in the service's words if it sent any.
        const std::string reason = GetPackField(4, fields);
        FormDeveloperReg->ShowResult(reason.empty() ? QStringLiteral("注册失败") : FromGbk(reason));
        return;
    }
    const QString id = FromGbk(GetPackField(2, fields));
    const QString key = FromGbk(GetPackField(3, fields));
    FormDeveloperReg->ShowResult(QStringLiteral("注册成功，您的开发者ID是") + id +
                                 QStringLiteral("，您的登录密码是") + key +
                                 QStringLiteral("（区分大小写）。请记住本信息，并注意保密！"));
    EditDeveloperID->setText(id);
    EditDeveloperKey->setText(key);
}
