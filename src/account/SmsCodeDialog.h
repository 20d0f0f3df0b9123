// What both account dialogs share: the phone edit and the SMS button with its 120-second
// countdown, the code edit and its check, the result memo, the locking while the dialog's
// request is under way, and the reset before the dialog is shown.
#pragma once

#include <QDialog>
#include <QList>
#include <string>

class QLabel;
class QLineEdit;
class QTextEdit;
class QPushButton;
class QTimer;

class TSmsCodeDialog : public QDialog {
    Q_OBJECT

public:
    // Stores the SMS button's caption in its hint.
    void FormCreate();
    void ButtonSmsClick();
    void TimerTimeOutTimer();
    // Back to the idle state; the verification code state is emptied, texts stay.
    void ResetDialog();
    void ButtonCloseClick();
    // Replaces the whole text of the result memo.
    void ShowResult(const QString& text);

    QLineEdit* EditPhone = nullptr;
    QPushButton* ButtonSms = nullptr;
    QLineEdit* EditCode = nullptr;
    QPushButton* ButtonClose = nullptr;
    QTextEdit* MemoInfo = nullptr;
    QTimer* TimerTimeOut = nullptr;

protected:
    TSmsCodeDialog(const QString& caption, QWidget* parent);

    // Every edit the user types into, and the button that starts the dialog's request.
    virtual QList<QLineEdit*> InputEdits() const = 0;
    virtual QPushButton* ActionButton() const = 0;

    // The code check, then the lock and the login in the given mode; nothing when the
    // check fails.
    void StartAction(const std::string& loginMode);
    // The SMS button's and the close button's clicks and the countdown's ticks.
    void ConnectSharedControls();

    QLabel* MakeLabel(const QString& caption, int left, int top);
    QLineEdit* MakeEdit(const QRect& place, int maxLength);
    QPushButton* MakeButton(const QString& caption, const QRect& place);
    QTextEdit* MakeMemo(const QRect& place);

private:
    // Read-only edits and disabled buttons, or the reverse; the countdown stops either way.
    void SetLocked(bool locked);
};
