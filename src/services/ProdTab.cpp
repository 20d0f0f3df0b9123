// The category page: creating categories and listing them.
#include "UnitWorkbench.h"

void TFormWorkbench::RequestProdList(bool withLog) {
    Package.Clear();
    Package.Cmd = 12;
    if (withLog) {
        Package.AddField(1, "1");
    }
    SendToService(Package.GetPackage());
}
