// The password retrieval dialog: the developer's ID and key back, proven by an SMS code.
#pragma once

#include "SmsCodeDialog.h"

class TFormDeveloperPwd : public TSmsCodeDialog {
    Q_OBJECT

public:
    explicit TFormDeveloperPwd(QWidget* parent = nullptr);

    // Code check, lock, then the "PWD" login; the main window sends the request.
    void ButtonPwdClick();

    QPushButton* ButtonPwd = nullptr;

protected:
    QList<QLineEdit*> InputEdits() const override;
    QPushButton* ActionButton() const override;
};
