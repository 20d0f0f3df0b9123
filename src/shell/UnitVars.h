// The program's single window instances and the texts that every window shares.
#pragma once

#include <QString>
#include <atomic>

class TFormWorkbench;
class TFormDeveloperReg;
class TFormDeveloperPwd;
class TFormPay;

// Read by the SDK callbacks on the SDK's own thread, hence atomic.
extern std::atomic<TFormWorkbench*> FormWorkbench;
extern TFormDeveloperReg* FormDeveloperReg;
extern TFormDeveloperPwd* FormDeveloperPwd;
extern TFormPay* FormPay;

// "开发者客户端"
QString AppTitle();
