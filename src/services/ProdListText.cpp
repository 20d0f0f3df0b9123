/*
 * Turns the fields of the category responses into Unicode text via FromGbk; each list entry is
 * trimmed and read into a record, then written as one numbered log line and one combo item.
 */
#include "ProdListText.h"

#include "CommClass.h"
#include "ServiceRecords.h"
#include "TextCodec.h"
#include "TextLines.h"
#include "UnitCommon.h"

namespace {

// Blanks and control characters: every byte at or below the space.
std::string_view TrimBlanks(std::string_view text) {
    // Compared as unsigned char, so GBK bytes from 0x80 upward are not taken as negative and cut
    // away.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

QString ComposeNewProdText(std::string_view fields) {
    if (GetPackField(1, fields) != "1") {
        return {};
    }
    const std::string order = GetPackField(4, fields);
    // Field 3 is the category name and field 2 its number; an order number of "0" is shown as the
    // free-transaction note.
    return QStringLiteral("新的产品类别创建成功！类别名称：") + FromGbk(GetPackField(3, fields)) +
           QStringLiteral("；类别号：") + FromGbk(GetPackField(2, fields)) +
           QStringLiteral("；订单号：") +
           (order == "0" ? QStringLiteral("(本次交易免费)") : FromGbk(order));
}

TProdListText ComposeProdList(std::string_view entries) {
    TProdListText out;
    // An empty answer leaves Items empty, so refilling the combo boxes clears them.
    if (entries.empty()) {
        out.Log = QStringLiteral("当前没有创建任何产品类别");
        return out;
    }
    QString lines;
    // Counts only non-blank entries: for entries "a", "" and "b" the lines are numbered 1 and 2.
    int count = 0;
    for (std::string_view line : SplitLines(entries, ProdEntrySeparator)) {
        line = TrimBlanks(line);
        if (line.empty()) {
            continue;
        }
        const ProdEntry entry = ReadProdEntry(line);
        ++count;
        // The separator goes between lines, not after the last one, so Log ends with the last
        // entry.
        if (!lines.isEmpty()) {
            lines += QStringLiteral("\r\n");
        }
        const QString number = QString::number(entry.Number);
        const QString name = FromGbk(entry.Name);
        lines += QString::number(count) + QStringLiteral("、创建时间：") +
                 FromGbk(PackTimeToStr(entry.Time)) + QStringLiteral("；类别号：") + number +
                 QStringLiteral("；订单号：") +
                 (entry.OrderNumber == "0" ? QStringLiteral("    (免费)    ")
                                           : FromGbk(entry.OrderNumber)) +
                 QStringLiteral("；类别名称：") + name;
        // GetComboProdID later cuts such an item at its first dot to get the number back.
        out.Items.append(number + u'.' + name);
    }
    out.Log = QStringLiteral("当前共创建了") + QString::number(count) +
              QStringLiteral("个产品类别：\r\n") + lines;
    return out;
}
