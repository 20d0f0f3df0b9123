#include "UnitPay.h"

#include "Fonts.h"

TFormPay::TFormPay(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("订单扫码支付"));
    setFont(SongFont(12));
}
