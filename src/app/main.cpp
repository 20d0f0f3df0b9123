// The program entry: the application and its four windows, in the order of their creation.
#include "UnitDeveloperPwd.h"
#include "UnitDeveloperReg.h"
#include "UnitPay.h"
#include "UnitVars.h"
#include "UnitWorkbench.h"
#include "WorkbenchApp.h"

int main(int argc, char** argv) {
    TWorkbenchApp app(argc, argv);
    TFormWorkbench workbench;
    TFormDeveloperReg developerReg(&workbench);
    TFormDeveloperPwd developerPwd(&workbench);
    TFormPay pay(&workbench);
    FormDeveloperReg = &developerReg;
    FormDeveloperPwd = &developerPwd;
    FormPay = &pay;
    workbench.show();
    const int result = TWorkbenchApp::exec();
    FormDeveloperReg = nullptr;
    FormDeveloperPwd = nullptr;
    FormPay = nullptr;
    return result;
}
