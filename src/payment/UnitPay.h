// The payment window: order number, amount, description and the payment link as a QR code.
#pragma once

#include <QDialog>

class TFormPay : public QDialog {
    Q_OBJECT

public:
    explicit TFormPay(QWidget* parent = nullptr);
};
