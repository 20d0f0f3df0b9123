// The payment window: order number and amount laid over a picture of the phone's payment
// screen, the description below it, and the payment link as a QR code to scan with WeChat.
// One instance lives from start-up to the end; it is modeless and stays on top.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

class TFormPay : public QDialog {
    Q_OBJECT

public:
    explicit TFormPay(QWidget* parent = nullptr);

    void FormCreate();
    // Fills the window from one order without showing it. A link that cannot be encoded
    // raises EAbort before anything changes. All texts are GBK bytes.
    void ShowOrder(const std::string& payLink, const std::string& orderID, const std::string& price,
                   const std::string& desc);
    void Button1Click();

    QLabel* ImagePay = nullptr;
    QLabel* LabelOrderID = nullptr;
    QLabel* LabelOrderPrice = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* ImageErCode = nullptr;
    QLabel* LabelDesc = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button1 = nullptr;
};
