/*
 * Builds the password retrieval dialog on the shared SMS-code base: phone, SMS button, code, the
 * retrieval and close buttons and a tall result memo. Every control is created before
 * ConnectSharedControls and FormCreate, which use ButtonSms, ButtonClose and the timer.
 */
#include "UnitDeveloperPwd.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFormDeveloperPwd::TFormDeveloperPwd(QWidget* parent)
    : TSmsCodeDialog(QStringLiteral("找回密码"), parent) {
    MakeLabel(QStringLiteral("您的手机"), 32, 27);
    EditPhone = MakeEdit({88, 24, 89, 20}, 11);
    ButtonSms = MakeButton(QStringLiteral("向手机发送短信验证码"), {208, 21, 201, 25});
    MakeLabel(QStringLiteral("验 证 码"), 32, 67);
    EditCode = MakeEdit({88, 64, 89, 20}, 8);
    ButtonPwd = MakeButton(QStringLiteral("找回密码"), {208, 64, 97, 25});
    ButtonClose = MakeButton(QStringLiteral("关闭"), {336, 64, 75, 25});
    MakeLabel(QStringLiteral("密码找回结果"), 32, 109);
    MemoInfo = MakeMemo({32, 128, 385, 137});

    QWidget::setTabOrder(EditPhone, ButtonSms);
    QWidget::setTabOrder(ButtonSms, EditCode);
    QWidget::setTabOrder(EditCode, ButtonPwd);
    QWidget::setTabOrder(ButtonPwd, ButtonClose);
    QWidget::setTabOrder(ButtonClose, MemoInfo);

    ConnectSharedControls();
    connect(ButtonPwd, &QPushButton::clicked, this, &TFormDeveloperPwd::ButtonPwdClick);
    FormCreate();
}

void TFormDeveloperPwd::ButtonPwdClick() {
    StartAction("PWD");
}

// Only the phone and the code are typed here, so locking freezes just these two.
QList<QLineEdit*> TFormDeveloperPwd::InputEdits() const {
    return {EditPhone, EditCode};
}

QPushButton* TFormDeveloperPwd::ActionButton() const {
    return ButtonPwd;
}
