// Response 11, the service's payment request: the order goes into the payment window.
#include "UnitPay.h"
#include "UnitVars.h"
#include "UnitWorkbench.h"

void TFormWorkbench::HandlePayRequest(const std::string& fields) {
    if (FormPay == nullptr) {
        return;
    }
    try {
        FormPay->ShowOrder(GetPackField(3, fields), GetPackField(1, fields),
                           GetPackField(4, fields), GetPackField(2, fields));
    } catch (...) {
        // The window still comes up, with what it showed before; nothing is reported.
    }
    if (FormPay->isVisible()) {
        FormPay->raise();
        FormPay->activateWindow();
    } else {
        FormPay->show();
    }
}
