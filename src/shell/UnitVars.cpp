/*
 * Defines the shared window pointers, each starting null, and the application's title text.
 */
#include "UnitVars.h"

std::atomic<TFormWorkbench*> FormWorkbench{nullptr};
TFormDeveloperReg* FormDeveloperReg = nullptr;
TFormDeveloperPwd* FormDeveloperPwd = nullptr;
TFormPay* FormPay = nullptr;

QString AppTitle() {
    return QStringLiteral("开发者客户端");
}
