// The registration dialog: a new developer ID and key, proven by an SMS code.
#pragma once

#include "SmsCodeDialog.h"

class TFormDeveloperReg : public TSmsCodeDialog {
    Q_OBJECT

public:
    explicit TFormDeveloperReg(QWidget* parent = nullptr);

    // Code check, lock, then the "REG" login; the main window sends the request.
    void ButtonRegClick();

    QLineEdit* EditName = nullptr;
    QLineEdit* EditComp = nullptr;
    QLabel* LabelJob = nullptr;
    QLineEdit* EditJob = nullptr;
    QPushButton* ButtonReg = nullptr;

protected:
    QList<QLineEdit*> InputEdits() const override;
    QPushButton* ActionButton() const override;
};
