// The category page: creating categories and listing them, and the two category boxes of the
// rental and purchase pages that every list refills.
#include "ProdListText.h"
#include "TextCodec.h"
#include "UnitPay.h"
#include "UnitVars.h"
#include "UnitWorkbench.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString OfflineMessage = QStringLiteral("当前处于离线状态，不能执行这个操作");

// Blanks and control characters: every character at or below the space.
QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= u' ') {
        ++first;
    }
    while (last > first && text[last - 1].unicode() <= u' ') {
        --last;
    }
    return text.mid(first, last - first);
}

} // namespace

void TFormWorkbench::ButtonNewProdClick() {
    QString name = TrimBlanks(EditProdName->text());
    if (name.isEmpty()) {
        name = QStringLiteral("未命名产品");
    }
    if (!CheckOnline(OfflineMessage)) {
        return;
    }
    Package.Clear();
    Package.Cmd = 9;
    Package.AddField(1, ToGbk(name));
    const std::string pack = Package.GetPackage();
    StartCoolDown(ButtonNewProd, 10);
    SendToService(pack);
}

void TFormWorkbench::ButtonProdListClick() {
    if (!CheckOnline(OfflineMessage)) {
        return;
    }
    RequestProdList(true);
    StartCoolDown(ButtonProdList, 5);
}

void TFormWorkbench::RequestProdList(bool withLog) {
    Package.Clear();
    Package.Cmd = 12;
    if (withLog) {
        Package.AddField(1, "1");
    }
    SendToService(Package.GetPackage());
}

void TFormWorkbench::RecvNewProd(const std::string& fields) {
    // A paid creation brought up the payment window; its result closes it, whatever it is.
    if (FormPay != nullptr && FormPay->isVisible()) {
        FormPay->hide();
    }
    const QString text = ComposeNewProdText(fields);
    if (!text.isEmpty()) {
        AddLog(text, true, false);
    }
}

void TFormWorkbench::RecvProdList(const std::string& fields) {
    const std::string withLog = GetPackField(2, fields);
    const TProdListText list = ComposeProdList(GetPackField(1, fields));
    FillProdCombo(list.Items);
    if (withLog == "1") {
        AddLog(list.Log, true, false);
    }
}

void TFormWorkbench::FillProdCombo(const QStringList& items) {
    for (QComboBox* box : {ComboBoxJYProd, ComboBoxGMProd}) {
        box->setCurrentIndex(-1);
        box->clear();
        box->addItems(items);
        // A drop-down list selects its first item when filled; the user picks one instead.
        box->setCurrentIndex(-1);
    }
}

std::string TFormWorkbench::GetComboProdID(const QComboBox* box) {
    if (box == nullptr || box->currentIndex() < 0) {
        return {};
    }
    const QString item = box->currentText();
    const qsizetype dot = item.indexOf(u'.');
    if (dot < 0) {
        return {};
    }
    return ToGbk(item.left(dot));
}
