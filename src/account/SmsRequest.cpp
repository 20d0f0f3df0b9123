// Request 1 asks the service to send a verification code to the phone; response 2 brings
// the same code DES-enciphered.
#include "Clock.h"
#include "Des.h"
#include "SdkApi.h"
#include "SmsCode.h"
#include "UnitWorkbench.h"

void TFormWorkbench::SendSmsRequest() {
    if (!Install) {
        return;
    }
    Package.Clear();
    Package.Cmd = 1;
    Package.AddField(1, SmsPhone);
    Package.AddField(2, RequestSignature(SmsPhone, '|', Install->SignatureNumber));
    SendToService(Package.GetPackage());
}

void TFormWorkbench::DoSmsResponse(const std::string& fields) {
    Sdk().StopSDK(0);
    if (GetPackField(1, fields) != "1" || !Install) {
        return;
    }
    // A field that is not hex text raises here, before the code state changes; the receive
    // pipeline's handler shows the error.
    std::string code = DesDecipherHexText(GetPackField(2, fields), Install->CodeKey);
    SmsCode = std::move(code);
    SmsCodeTick = GetTickCount();
}
