// The rental page: starting a free test rental and showing the current one.
#include "ErrorBox.h"
#include "TextCodec.h"
#include "UnitWorkbench.h"

#include <QComboBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Shared by both buttons' offline check.
const QString OfflineMessage = u"当前处于离线状态，不能执行这个操作"_s;

} // namespace

// Command 14 carries only the chosen category number; the rental's details come back in response
// 15.
void TFormWorkbench::ButtonJYStartClick() {
    if (!CheckOnline(OfflineMessage)) {
        return;
    }
    if (ComboBoxJYProd->currentIndex() < 0) {
        ShowError(u"请选择产品类别"_s, u"提示"_s);
        return;
    }
    Package.Clear();
    Package.Cmd = 14;
    Package.AddField(1, GetComboProdID(ComboBoxJYProd));
    const std::string pack = Package.GetPackage();
    StartCoolDown(ButtonJYStart, 5);
    SendToService(pack);
}

void TFormWorkbench::ButtonJYDisplayClick() {
    if (!CheckOnline(OfflineMessage)) {
        return;
    }
    Package.Clear();
    Package.Cmd = 16;
    const std::string pack = Package.GetPackage();
    StartCoolDown(ButtonJYDisplay, 5);
    SendToService(pack);
}

// Field 1 says whether a rental is in force and field 11 whether this answers a display request.
// Not rented on display gives only a short note; rented gives the current or the new rental; not
// rented otherwise means the last rental has not run out and its details follow.
void TFormWorkbench::RecvJYInfo(const std::string& fields) {
    // Each field is decoded from GBK on its own as it is used.
    const auto field = [&fields](int tag) {
        return FromGbk(GetPackField(tag, fields));
    };
    const bool rented = GetPackField(1, fields) == "1";
    const bool showRequest = GetPackField(11, fields) == "1";
    if (!rented && showRequest) {
        AddLog(u"当前没有进行ID租用"_s, true, false);
        return;
    }
    QString text = rented
                       ? (showRequest ? u"当前的ID租用情况如下"_s : u"ID租用成功，相关信息如下"_s)
                       : u"ID租用失败，因为上次租用还没有到期，上次租用信息如下"_s;
    // The service's times are shown as it wrote them.
    text += u"\r\n所属产品类别："_s + field(2) + u"；起始时间："_s + field(3) + u"；到期时间："_s +
            field(4) + u"\r\n"_s;
    // IDs are fields 5 to 7 and their passwords fields 8 to 10, paired by position.
    text += u"ID1："_s + field(5) + u"[密码"_s + field(8) + u"]；"_s;
    text += u"ID2："_s + field(6) + u"[密码"_s + field(9) + u"]；"_s;
    text += u"ID3："_s + field(7) + u"[密码"_s + field(10) + u"]"_s;
    AddLog(text, true, false);
}
