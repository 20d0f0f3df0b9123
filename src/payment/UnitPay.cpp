/*
 * Builds the fixed-size payment dialog in code: the two drawn pictures side by side, the order
 * number and amount labels over the left one, a QR code box, texts and a close button. The
 * constructor places the widgets and then calls FormCreate, which fits the order labels to the
 * picture and fills in sample text. ShowOrder later replaces these with a real order.
 */
#include "UnitPay.h"

#include "Fonts.h"
#include "PayPictures.h"
#include "QrBitmap.h"
#include "TextCodec.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

namespace {

// The hint of the amount label holds its currency prefix; it is never shown as a tool tip.
constexpr const char* HintProperty = "hint";

QFont WindowFont() {
    QFont font;
    // The families are tried in order, the second supplying Chinese glyphs the first may lack.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Noto Sans CJK SC")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

QLabel* MakePicture(QWidget* parent, const QPixmap& picture, int x, int y) {
    auto* box = new QLabel(parent);
    box->setPixmap(picture);
    box->setGeometry(x, y, picture.width(), picture.height());
    return box;
}

} // namespace

TFormPay::TFormPay(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("订单扫码支付"));
    // Not modal: show() returns at once and the other windows keep taking input.
    setModal(false);
    setFont(WindowFont());
    setFixedSize(561, 434);

    // Both pictures sit at y 16, so each arrow stays level with the row it points at.
    ImagePay = MakePicture(this, DrawOrderPicture(), 16, 16);
    Image1 = MakePicture(this, DrawArrowsPicture(), 373, 16);

    LabelOrderID = new QLabel(QStringLiteral("PayTest"), this);
    LabelOrderID->setFont(YaHeiFont(16, false));
    LabelOrderID->setAlignment(Qt::AlignCenter);
    LabelOrderID->adjustSize();
    LabelOrderPrice = new QLabel(QStringLiteral("￥0.01"), this);
    LabelOrderPrice->setFont(YaHeiFont(48, true));
    LabelOrderPrice->setAlignment(Qt::AlignCenter);
    // Kept apart from the text so that each amount set later can be prefixed with it.
    LabelOrderPrice->setProperty(HintProperty, QStringLiteral("￥"));
    LabelOrderPrice->adjustSize();

    ImageErCode = new QLabel(this);
    ImageErCode->setGeometry(384, 256, 160, 160);
    ImageErCode->setAlignment(Qt::AlignCenter);
    ImageErCode->setScaledContents(false);

    LabelDesc = MakeLabel(this, QStringLiteral("LabelDesc"), 16, 260);
    LabelDesc->setFont(SongFont(16));
    LabelDesc->setMinimumSize(72, 16);
    LabelDesc->adjustSize();
    Label1 =
        MakeLabel(this, QStringLiteral("您需要完成相关款项的支付才能执行下一步操作！"), 16, 312);
    Label2 = MakeLabel(this, QStringLiteral("请通过微信扫描右边的二维码进行支付。"), 16, 336);
    Label3 = MakeLabel(
        this, QStringLiteral("支付前请确认微信上显示的订单号、金额、收款方是否与上图一致。"), 16,
        360);

    Button1 = new QPushButton(QStringLiteral("关闭"), this);
    Button1->setGeometry(144, 392, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &TFormPay::Button1Click);

    // The labels lie over the order picture.
    LabelOrderID->raise();
    LabelOrderPrice->raise();
    // Runs last because it reads ImagePay's geometry.
    FormCreate();
}

void TFormPay::FormCreate() {
    // Both order labels span the order picture, their text centred over its empty band, at
    // their design heights.
    LabelOrderPrice->setGeometry(ImagePay->x(), ImagePay->y() + 95, ImagePay->width(), 64);
    LabelOrderID->setGeometry(ImagePay->x(), ImagePay->y() + 65, ImagePay->width(), 21);
    LabelOrderID->setText(QStringLiteral("20170608160232001"));
    LabelOrderPrice->setText(LabelOrderPrice->property(HintProperty).toString() +
                             QStringLiteral("2000"));
}

void TFormPay::ShowOrder(const std::string& payLink, const std::string& orderID,
                         const std::string& price, const std::string& desc) {
    MakeQrBitmap(payLink);
    // fromImage makes a pixmap of its own, so a later rendering does not change the code shown
    // here.
    ImageErCode->setPixmap(QPixmap::fromImage(*QrBitmap));
    LabelOrderID->setText(FromGbk(orderID));
    LabelOrderPrice->setText(LabelOrderPrice->property(HintProperty).toString() + FromGbk(price));
    LabelDesc->setText(FromGbk(desc));
    LabelDesc->adjustSize();
}

void TFormPay::Button1Click() {
    // close() hides the dialog; no delete-on-close flag is set here, so the one instance stays for
    // the next order.
    close();
}
