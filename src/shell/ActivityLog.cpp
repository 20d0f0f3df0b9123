// The activity log, the offline guard and the command buttons' cool-down of the main window.
#include "ActivityLogText.h"
#include "ButtonState.h"
#include "ErrorBox.h"
#include "UnitWorkbench.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

void TFormWorkbench::AddLog(const QString& text, bool stamp, bool sameLine) {
    if (text.isEmpty()) {
        return;
    }
    // A paged list can run to megabytes, so the entry is made in one copy: the stamp, the
    // text with each CR LF made a single line break, and the entry's empty line, appended at
    // once.
    QString head = ComposeLogEntry(QString(), stamp, sameLine, QDateTime::currentDateTime());
    head.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString entry(head.size() + text.size() + 1, Qt::Uninitialized);
    QChar* out = std::copy(head.cbegin(), head.cend(), entry.begin());
    const QChar* const end = text.cend();
    for (const QChar* in = text.cbegin(); in != end; ++in) {
        if (*in != u'\r' || in + 1 == end || in[1] != u'\n') {
            *out++ = *in;
        }
    }
    *out++ = u'\n';
    entry.truncate(out - entry.cbegin());
    MemoInfo->appendPlainText(entry);
}

bool TFormWorkbench::CheckOnline(const QString& message) {
    if (!Online && !message.isEmpty()) {
        ShowError(message, QStringLiteral("错误"));
    }
    return Online;
}

void TFormWorkbench::StartCoolDown(QPushButton* button, int ticks) {
    SetButtonTag(button, ticks);
    button->setEnabled(false);
}

void TFormWorkbench::TimerButtonEnableTimer() {
    for (QPushButton* button : {ButtonNewProd, ButtonProdList, ButtonJYStart, ButtonJYDisplay,
                                ButtonGMStart, ButtonGMList, ButtonAllRecord}) {
        TickButton(button);
    }
}

void TFormWorkbench::TickButton(QPushButton* button) {
    if (ButtonHint(button).isEmpty()) {
        SetButtonHint(button, button->text());
    }
    if (button->isEnabled()) {
        return;
    }
    int ticks = ButtonTag(button);
    if (ticks > 0) {
        --ticks;
        SetButtonTag(button, ticks);
    }
    if (ticks == 0) {
        button->setText(ButtonHint(button));
        button->setEnabled(true);
    } else {
        button->setText(ButtonHint(button) + QStringLiteral(" (") + QString::number(ticks) +
                        QStringLiteral(")"));
    }
}
