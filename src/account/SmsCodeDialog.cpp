/*
 * Gives both account dialogs their shared behaviour. An accepted SMS press freezes the phone,
 * disables the button, puts the countdown in the button's tag, starts the one-second timer and
 * asks the main window for an "SMS" login with that phone. Each tick lowers the tag and shows it
 * after the caption kept in the button's hint, unlocking at zero. The action button runs
 * StartAction, which checks the typed code against the code and tick held by the main window
 * before locking; ResetDialog unlocks and clears that state.
 */
#include "SmsCodeDialog.h"

#include "ButtonState.h"
#include "Clock.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "SmsCode.h"
#include "TextCodec.h"
#include "UnitVars.h"
#include "UnitWorkbench.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace {

constexpr int ResultFontSize = 16;
// The memo's font size 16 gives 18-pixel lines; MakeMemo and ShowResult both use these.
constexpr int ResultLineHeight = ResultFontSize + 2;

} // namespace

TSmsCodeDialog::TSmsCodeDialog(const QString& caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(caption);
    setFont(SongFont(12));
    setFixedSize(444, 282);
    TimerTimeOut = new QTimer(this);
    TimerTimeOut->setInterval(1000);
}

void TSmsCodeDialog::ConnectSharedControls() {
    connect(ButtonSms, &QPushButton::clicked, this, &TSmsCodeDialog::ButtonSmsClick);
    connect(ButtonClose, &QPushButton::clicked, this, &TSmsCodeDialog::ButtonCloseClick);
    connect(TimerTimeOut, &QTimer::timeout, this, &TSmsCodeDialog::TimerTimeOutTimer);
}

void TSmsCodeDialog::FormCreate() {
    // The hint keeps the bare caption, so each tick can rebuild "caption(n)" and the last one
    // restore it.
    SetButtonHint(ButtonSms, ButtonSms->text());
}

void TSmsCodeDialog::ButtonSmsClick() {
    const QString phone = EditPhone->text();
    if (!IsPhoneText(phone)) {
        ShowError(QStringLiteral("手机号码格式不正确"), QStringLiteral("错误"));
        return;
    }
    EditPhone->setReadOnly(true);
    ButtonSms->setEnabled(false);
    SetButtonTag(ButtonSms, SmsCountdownStart);
    TimerTimeOut->start();
    // The countdown is already running when the main window is missing; only the hand-over is
    // skipped.
    TFormWorkbench* workbench = FormWorkbench.load();
    if (workbench == nullptr) {
        return;
    }
    workbench->SmsPhone = ToGbk(phone);
    // Whether the login starts is the main window's business; the countdown runs on.
    workbench->LoginAs("SMS");
}

void TSmsCodeDialog::TimerTimeOutTimer() {
    int countdown = ButtonTag(ButtonSms);
    // Zero or below means no countdown is running, so a stray tick does nothing. From 120, the
    // first tick shows "(119)" and the 120th reaches 0, restores the bare caption, stops the timer
    // and unlocks phone and button.
    if (countdown <= 0) {
        return;
    }
    --countdown;
    SetButtonTag(ButtonSms, countdown);
    const QString caption = ButtonHint(ButtonSms);
    ButtonSms->setText(caption + u'(' + QString::number(countdown) + u')');
    if (countdown == 0) {
        ButtonSms->setText(caption);
        TimerTimeOut->stop();
        EditPhone->setReadOnly(false);
        ButtonSms->setEnabled(true);
    }
}

void TSmsCodeDialog::ResetDialog() {
    // Unlocking also stops the timer, so a countdown cut short here sends no further ticks;
    // zeroing the tag and restoring the caption finish it.
    SetLocked(false);
    SetButtonTag(ButtonSms, 0);
    ButtonSms->setText(ButtonHint(ButtonSms));
    if (TFormWorkbench* workbench = FormWorkbench.load()) {
        workbench->SmsCode.clear();
        workbench->SmsCodeTick = 0;
    }
}

void TSmsCodeDialog::ButtonCloseClick() {
    reject();
}

void TSmsCodeDialog::ShowResult(const QString& text) {
    MemoInfo->setPlainText(text);
    // Lines as close as a Song face sets them, whichever face stands in for it, so that the
    // registration result fits the memo's three lines.
    QTextBlockFormat spacing;
    spacing.setLineHeight(ResultLineHeight, QTextBlockFormat::FixedHeight);
    QTextCursor all(MemoInfo->document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(spacing);
}

void TSmsCodeDialog::StartAction(const std::string& loginMode) {
    TFormWorkbench* workbench = FormWorkbench.load();
    if (workbench == nullptr) {
        return;
    }
    // The typed code is compared as ToGbk bytes against the code the main window stored, with
    // GetTickCount as the current time.
    const QString refusal = SmsCodeCheckMessage(workbench->SmsCode, workbench->SmsCodeTick,
                                                ToGbk(EditCode->text()), GetTickCount());
    if (!refusal.isEmpty()) {
        ShowError(refusal, QStringLiteral("错误"));
        return;
    }
    // A running countdown stops where it stands, caption included.
    SetLocked(true);
    workbench->LoginAs(loginMode);
}

void TSmsCodeDialog::SetLocked(bool locked) {
    for (QLineEdit* edit : InputEdits()) {
        edit->setReadOnly(locked);
    }
    ButtonSms->setEnabled(!locked);
    ActionButton()->setEnabled(!locked);
    TimerTimeOut->stop();
}

QLabel* TSmsCodeDialog::MakeLabel(const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, this);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QLineEdit* TSmsCodeDialog::MakeEdit(const QRect& place, int maxLength) {
    auto* edit = new QLineEdit(this);
    edit->setGeometry(place);
    edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* TSmsCodeDialog::MakeButton(const QString& caption, const QRect& place) {
    auto* button = new QPushButton(caption, this);
    button->setGeometry(place);
    // Not auto-default, so pressing Enter in an edit does not click this button.
    button->setAutoDefault(false);
    return button;
}

QTextEdit* TSmsCodeDialog::MakeMemo(const QRect& place) {
    auto* memo = new QTextEdit(this);
    memo->setAcceptRichText(false);
    memo->document()->setDocumentMargin(2);
    memo->setGeometry(place);
    memo->setReadOnly(true);
    memo->setFont(SongFont(ResultFontSize));
    return memo;
}
