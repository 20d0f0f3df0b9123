// The activity log, the offline guard and the command buttons' cool-down of the main window.
#include "ActivityLogText.h"
#include "ButtonState.h"
#include "ErrorBox.h"
#include "UnitWorkbench.h"

#include <QPlainTextEdit>
#include <QPushButton>

void TFormWorkbench::AddLog(const QString& text, bool stamp, bool sameLine) {
    if (text.isEmpty()) {
        return;
    }
    QString entry = ComposeLogEntry(text, stamp, sameLine, QDateTime::currentDateTime());
    entry.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The entry and its empty line in one append: a paged list can run to megabytes.
    entry += u'\n';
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
