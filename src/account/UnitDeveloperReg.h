// The registration dialog: a new developer ID and key, proven by an SMS code.
#pragma once

#include <QDialog>

class TFormDeveloperReg : public QDialog {
    Q_OBJECT

public:
    explicit TFormDeveloperReg(QWidget* parent = nullptr);
};
