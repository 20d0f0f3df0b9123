// The transaction list of the developer-information page. The answer may come in pages; each
// page appends its lines to AllRecordText, and the last page writes the whole text to the
// log once.
#include "IntText.h"
#include "TextCodec.h"
#include "UnitCommon.h"
#include "UnitWorkbench.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

void TFormWorkbench::ButtonAllRecordClick() {
    if (!CheckOnline(u"当前处于离线状态，不能执行这个操作"_s)) {
        return;
    }
    Package.Clear();
    Package.Cmd = 20;
    const std::string pack = Package.GetPackage();
    StartCoolDown(ButtonAllRecord, 5);
    SendToService(pack);
}

void TFormWorkbench::RecvAllRecord(const std::string& fields) {
    const int count = IntOrZero(GetPackField(1, fields));
    const int index = IntOrZero(GetPackField(2, fields));
    const std::string total = GetPackField(3, fields);
    if (index == 0) {
        if (total != "0") {
            AllRecordText = ToGbk(u"共有 "_s) + total + ToGbk(u" 条交易记录，如下："_s) + "\r\n";
            AllRecordText.append(RecordListHeader).append("\r\n");
        } else {
            AllRecordText = ToGbk(u"目前没有任何交易记录！\r\n"_s);
        }
    }
    // A page with a record that cannot be formatted adds nothing: RecordListToStr throws
    // before anything is appended, and the error reaches the application-wide handler.
    AllRecordText.append(RecordListToStr(GetPackField(4, fields))).append("\r\n");
    if (IsLastPage(index, count)) {
        AddLog(FromGbk(AllRecordText), true, false);
    }
}
