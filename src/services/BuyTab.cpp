// The purchase page: buying IDs, the purchase result and the list of all bought IDs. Both
// answers may come in pages; each page appends its records to a collected text, and the
// last page writes the whole text to the log once.
#include "ErrorBox.h"
#include "IntText.h"
#include "TextCodec.h"
#include "UnitCommon.h"
#include "UnitPay.h"
#include "UnitVars.h"
#include "UnitWorkbench.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Counts above this are refused before any request is built; a count too large even for an int
// reads as 0 and gets the "wrong count" message instead.
constexpr int MaxPurchase = 10000;
// Appended after every page's records, so the text of the next page starts on a new line.
constexpr std::string_view LineBreak = "\r\n";

// Leading and trailing blanks and control characters removed.
QString TrimControls(const QString& text) {
    // Two indices move inward past every character at or below U+0020; for an all-blank text they
    // meet and mid returns an empty string. Example: " 12\t" gives "12".
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] <= u' ') {
        ++first;
    }
    while (last > first && text[last - 1] <= u' ') {
        --last;
    }
    return text.mid(first, last - first);
}

} // namespace

// ServerAddr is appended without conversion, between GBK-encoded labels, so the line matches the
// byte form of the collected texts it is added to.
std::string TFormWorkbench::LoginAddressLine() const {
    return ToGbk(u"登录IP："_s) + ServerAddr + ToGbk(u"；登录端口："_s) +
           std::to_string(ServerPort);
}

// Checks run in order (online, a product chosen, a count from 1 to MaxPurchase), and any failure
// returns before the shared Package is touched.
void TFormWorkbench::ButtonGMStartClick() {
    if (!CheckOnline(u"当前处于离线状态，不能执行这个操作"_s)) {
        return;
    }
    if (ComboBoxGMProd->currentIndex() < 0) {
        ShowError(u"请选择产品类别"_s, u"提示"_s);
        return;
    }
    // Example: " 0050 " is trimmed to "0050" and read as 50; "abc", "" and "1.5" all read as 0 and
    // fail the check below.
    const int count = IntOrZero(TrimControls(EditGMCount->text()).toStdString());
    if (count < 1) {
        ShowError(u"请输入正确的数量"_s, u"提示"_s);
        return;
    }
    if (count > MaxPurchase) {
        ShowError(u"单次最多只能购买1万个ID"_s, u"提示"_s);
        return;
    }
    // Package is shared by every request, so it is cleared first to drop the previous request's
    // command and fields.
    Package.Clear();
    Package.Cmd = 17;
    Package.AddField(1, GetComboProdID(ComboBoxGMProd));
    Package.AddField(2, std::to_string(ComboBoxGMType->currentIndex()));
    Package.AddField(3, std::to_string(count)); // without the blanks and zeros typed
    // Cool-down runs for 10 timer ticks; the request is sent after the button is disabled.
    const std::string pack = Package.GetPackage();
    StartCoolDown(ButtonGMStart, 10);
    SendToService(pack);
}

void TFormWorkbench::ButtonGMListClick() {
    if (!CheckOnline(u"当前处于离线状态，不能执行这个操作"_s)) {
        return;
    }
    Package.Clear();
    Package.Cmd = 19;
    const std::string pack = Package.GetPackage();
    StartCoolDown(ButtonGMList, 5);
    SendToService(pack);
}

// Field 1 is the result, 6 the page count, 7 this page's index, and 8 the page's ID list.
void TFormWorkbench::RecvGMResult(const std::string& fields) {
    // The payment window of this order has done its work, whatever the result.
    if (FormPay != nullptr && FormPay->isVisible()) {
        FormPay->hide();
    }
    // A failed result leaves GMResultText untouched; the next page with index 0 overwrites it.
    if (GetPackField(1, fields) != "1") {
        ShowError(u"ID购买时出现错误，请联系公司相关人员进行处理。"_s, u"提示"_s);
        return;
    }
    const int count = IntOrZero(GetPackField(6, fields));
    const int index = IntOrZero(GetPackField(7, fields));
    // Only the first page starts the text afresh; a later page appends to whatever is already
    // collected.
    if (index == 0) {
        GMResultText = ToGbk(u"ID购买成功。订单号："_s) + GetPackField(5, fields) +
                       ToGbk(u"；产品类别："_s) + GetPackField(2, fields) + ToGbk(u"；ID型号："_s) +
                       GetPackField(3, fields) + ToGbk(u"；ID数量："_s) + GetPackField(4, fields);
        GMResultText.append(LineBreak).append(LoginAddressLine()).append(LineBreak);
        GMResultText += ToGbk(u"下面是本次购买到的ID清单，方括号内的字符串是这个ID的登录密码"_s);
        GMResultText.append(LineBreak);
    }
    // Every page, the first included, adds its own part of the list.
    GMResultText.append(NewIDListToStr(GetPackField(8, fields))).append(LineBreak);
    // Example: with count 3, pages 0 and 1 only collect and page 2 writes the whole text; with
    // count 1, page 0 writes at once.
    if (IsLastPage(index, count)) {
        AddLog(FromGbk(GMResultText), true, false);
    }
}

// Same paging as RecvGMList's purchase counterpart; fields 1 to 4 are the counts per kind and 5
// their total.
void TFormWorkbench::RecvGMList(const std::string& fields) {
    const int count = IntOrZero(GetPackField(6, fields));
    const int index = IntOrZero(GetPackField(7, fields));
    if (index == 0) {
        const std::string total = GetPackField(5, fields);
        GMListText = ToGbk(u"ID购买总数量："_s) + total + ToGbk(u"；应用型ID数量："_s) +
                     GetPackField(1, fields) + ToGbk(u"；单品型ID数量："_s) +
                     GetPackField(2, fields) + ToGbk(u"；网关型ID数量："_s) +
                     GetPackField(3, fields) + ToGbk(u"；服务型ID数量："_s) +
                     GetPackField(4, fields);
        GMListText.append(LineBreak).append(LoginAddressLine()).append(LineBreak);
        // With a total of "0" the list heading is left out, but the page's field 8 is still
        // appended below.
        if (total != "0") {
            GMListText += ToGbk(
                u"下面是所有购买到的ID清单，方括号内的字符串是这个ID的登录密码、型号、所属产品类别"_s);
            GMListText.append(LineBreak);
        }
    }
    GMListText.append(IDListToStr(GetPackField(8, fields))).append(LineBreak);
    if (IsLastPage(index, count)) {
        AddLog(FromGbk(GMListText), true, false);
    }
}
