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
    // A paged list can run to megabytes, so its text goes into the log as it is, without a
    // copy: the log itself takes CR LF as one line break.
    const QDateTime now = QDateTime::currentDateTime();
    if (stamp && !sameLine) {
        MemoInfo->appendPlainText(ComposeLogEntry(QString(), true, true, now));
        MemoInfo->appendPlainText(text);
    } else {
        MemoInfo->appendPlainText(ComposeLogEntry(text, stamp, sameLine, now));
    }
    MemoInfo->appendPlainText(QString());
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
