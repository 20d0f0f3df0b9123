/*
 * Builds the registration dialog on the shared SMS-code base: phone and SMS button, name, unit,
 * job and code edits, the register and close buttons and a three-line result memo. Every control
 * is created before ConnectSharedControls and FormCreate, which use ButtonSms, ButtonClose and the
 * timer.
 */
#include "UnitDeveloperReg.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFormDeveloperReg::TFormDeveloperReg(QWidget* parent)
    : TSmsCodeDialog(QStringLiteral("开发者注册"), parent) {
    MakeLabel(QStringLiteral("您的手机"), 32, 27);
    EditPhone = MakeEdit({88, 24, 89, 20}, 11);
    ButtonSms = MakeButton(QStringLiteral("向手机发送短信验证码"), {208, 21, 201, 25});
    MakeLabel(QStringLiteral("您的称呼"), 32, 67);
    // Maximum lengths cap each entry as typed: 16 for the name, 128 for the unit, 32 for the job,
    // 8 for the code.
    EditName = MakeEdit({88, 64, 89, 20}, 16);
    MakeLabel(QStringLiteral("所在单位"), 208, 67);
    EditComp = MakeEdit({264, 64, 145, 20}, 128);
    LabelJob = MakeLabel(QStringLiteral("您的职位"), 32, 107);
    EditJob = MakeEdit({88, 104, 89, 20}, 32);
    MakeLabel(QStringLiteral("验 证 码"), 208, 107);
    EditCode = MakeEdit({264, 104, 145, 20}, 8);
    ButtonReg = MakeButton(QStringLiteral("注册"), {104, 144, 75, 25});
    ButtonClose = MakeButton(QStringLiteral("关闭"), {264, 144, 75, 25});
    MakeLabel(QStringLiteral("注册结果"), 32, 184);
    MemoInfo = MakeMemo({32, 200, 385, 65});

    QWidget::setTabOrder(EditPhone, ButtonSms);
    QWidget::setTabOrder(ButtonSms, EditName);
    QWidget::setTabOrder(EditName, EditComp);
    QWidget::setTabOrder(EditComp, EditJob);
    QWidget::setTabOrder(EditJob, EditCode);
    QWidget::setTabOrder(EditCode, ButtonReg);
    QWidget::setTabOrder(ButtonReg, ButtonClose);
    QWidget::setTabOrder(ButtonClose, MemoInfo);

    ConnectSharedControls();
    connect(ButtonReg, &QPushButton::clicked, this, &TFormDeveloperReg::ButtonRegClick);
    FormCreate();
}

void TFormDeveloperReg::ButtonRegClick() {
    StartAction("REG");
}

// All five edits are frozen once the code check passes, so none can change while the registration
// is under way.
QList<QLineEdit*> TFormDeveloperReg::InputEdits() const {
    return {EditName, EditComp, EditPhone, EditJob, EditCode};
}

QPushButton* TFormDeveloperReg::ActionButton() const {
    return ButtonReg;
}
