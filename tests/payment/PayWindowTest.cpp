// The payment window and response 11: start-up texts, successive orders, links that cannot be
// encoded, hiding by response 10, and a rendering of the window for people to look at.
#include "CodePage.h"
#include "QrBitmap.h"
#include "QrDecode.h"
#include "ShellFixture.h"
#include "UnitPay.h"
#include "UnitVars.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

// Fixture with a shell main window from ShellTest and one payment window parented to it, stored in
// FormPay so that responses handled by the main window reach it.
class PayWindowTest : public ShellTest {
protected:
    // MakeWindow has to run first, because Window.get() becomes the payment window's parent.
    void SetUp() override {
        ShellTest::SetUp();
        MakeWindow();
        Pay = std::make_unique<TFormPay>(Window.get());
        FormPay = Pay.get();
    }
    // FormPay is cleared before the window it points to is destroyed, so the global never holds a
    // dangling pointer.
    void TearDown() override {
        FormPay = nullptr;
        Pay.reset();
        ShellTest::TearDown();
    }

    // Response 11 through the receive pipeline; fields are GBK bytes.
    void PayRequest(const std::vector<std::pair<int, std::string>>& fields) {
        // The receive timer's handler is called directly, so the delivered response is handled
        // before this method returns, with no timer tick awaited.
        Deliver(Packet(11, fields));
        Window->TimerDoRecvTimer();
    }

    // Reads back whatever pixmap the QR label holds; nullopt when the label is empty or its
    // picture does not decode.
    std::optional<std::string> ShownQr() const {
        return DecodeQr(Pay->ImageErCode->pixmap().toImage());
    }

    // Owned by the fixture; FormPay only borrows it.
    std::unique_ptr<TFormPay> Pay;
};

// Counts top-level widgets that are payment windows, showing that repeated requests reuse one
// window.
int PayWindowCount() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        count += qobject_cast<TFormPay*>(widget) != nullptr ? 1 : 0;
    }
    return count;
}

} // namespace

// Before any request the window is hidden, non-modal and kept on top, and it still shows its
// designed texts, size and layout, with no QR picture.
TEST_F(PayWindowTest, StartsHiddenWithItsStartUpTexts) {
    EXPECT_TRUE(Pay->isHidden());
    EXPECT_FALSE(Pay->isModal());
    EXPECT_TRUE(Pay->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Pay->windowTitle(), QStringLiteral("订单扫码支付"));
    EXPECT_EQ(Pay->size(), QSize(561, 434));
    EXPECT_EQ(Pay->LabelOrderID->text(), QStringLiteral("20170608160232001"));
    EXPECT_EQ(Pay->LabelOrderPrice->text(), QStringLiteral("￥2000"));
    EXPECT_EQ(Pay->LabelDesc->text(), QStringLiteral("LabelDesc"));
    EXPECT_TRUE(Pay->ImageErCode->pixmap().isNull());
    // Both order labels span the order picture, over its empty band.
    EXPECT_EQ(Pay->ImagePay->geometry(), QRect(16, 16, 360, 232));
    EXPECT_EQ(Pay->Image1->geometry(), QRect(373, 16, 163, 228));
    EXPECT_EQ(Pay->LabelOrderID->geometry(), QRect(16, 81, 360, 21));
    EXPECT_EQ(Pay->LabelOrderPrice->geometry(), QRect(16, 111, 360, 64));
    EXPECT_TRUE(Pay->LabelOrderPrice->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_EQ(Pay->ImageErCode->geometry(), QRect(384, 256, 160, 160));
}

// Three requests in a row into the same window; each replaces the order number, price, description
// and QR code of the one before.
TEST_F(PayWindowTest, EachPaymentRequestReplacesTheOrderInTheOneWindow) {
    struct Order {
        std::string Id, Desc, Link, Amount;
        QString ShownAmount, ShownDesc;
    };
    const Order orders[] = {
        {"20260102030405001", Utf8ToGbk("创建产品类别"), "weixin://wxpay/bizpayurl?pr=first",
         "0.01", QStringLiteral("￥0.01"), QStringLiteral("创建产品类别")},
        {"20260102030405002", Utf8ToGbk("购买ID：10个"), "weixin://wxpay/bizpayurl?pr=second2",
         "2000.5", QStringLiteral("￥2000.5"), QStringLiteral("购买ID：10个")},
        // Absent amount and description read as empty text.
        {"20260102030405003", "", "weixin://wxpay/bizpayurl?pr=third", "", QStringLiteral("￥"),
         QString()},
    };
    // Fields 2 and 4 are only sent when non-empty, so the third order shows how absent fields
    // read: the price is the bare ￥ sign and the description is empty.
    for (const Order& order : orders) {
        SCOPED_TRACE(order.Id);
        std::vector<std::pair<int, std::string>> fields = {{1, order.Id}};
        if (!order.Desc.empty()) {
            fields.emplace_back(2, order.Desc);
        }
        fields.emplace_back(3, order.Link);
        if (!order.Amount.empty()) {
            fields.emplace_back(4, order.Amount);
        }
        PayRequest(fields);
        EXPECT_TRUE(Pay->isVisible());
        EXPECT_EQ(Pay->LabelOrderID->text(), QString::fromStdString(order.Id));
        EXPECT_EQ(Pay->LabelOrderPrice->text(), order.ShownAmount);
        EXPECT_EQ(Pay->LabelDesc->text(), order.ShownDesc);
        EXPECT_EQ(ShownQr(), order.Link);
        // After every request there is still exactly one payment window.
        EXPECT_EQ(PayWindowCount(), 1);
    }
    EXPECT_TRUE(Errors.empty());
    // A payment request sends no packet back and adds nothing to the log, whose text stays one
    // empty line.
    EXPECT_TRUE(FakeSdk().Packets.empty()) << "a payment request is not answered";
    EXPECT_EQ(LogLines(), QStringList{QString()}) << "nor logged";
}

// A good order is shown and then closed with Button1; next an empty link and a 3000-byte link,
// longer than any QR symbol holds, are sent. The window reappears each time, but every text and
// the QR code stay those of the first order.
TEST_F(PayWindowTest, ALinkThatCannotBeEncodedKeepsThePreviousOrderAndStillShowsTheWindow) {
    const std::string link = "weixin://wxpay/bizpayurl?pr=kept";
    PayRequest({{1, "20260102030405001"}, {2, "first"}, {3, link}, {4, "9.90"}});
    Pay->Button1->click();
    EXPECT_TRUE(Pay->isHidden());

    for (const std::string& badLink : {std::string(), std::string(3000, 'a')}) {
        PayRequest({{1, "20260102030405002"}, {2, "second"}, {3, badLink}, {4, "1.00"}});
        EXPECT_TRUE(Pay->isVisible());
        EXPECT_EQ(Pay->LabelOrderID->text(), QStringLiteral("20260102030405001"));
        EXPECT_EQ(Pay->LabelOrderPrice->text(), QStringLiteral("￥9.90"));
        EXPECT_EQ(Pay->LabelDesc->text(), QStringLiteral("first"));
        EXPECT_EQ(ShownQr(), link);
    }
    // The failed encoding produces no error message.
    EXPECT_TRUE(Errors.empty()) << "the failure is swallowed without a message";
}

// When the first request has no link, the window still opens, but its labels keep the designed
// texts and the QR label has no picture.
TEST_F(PayWindowTest, TheFirstOrderWithoutALinkShowsTheStartUpTexts) {
    PayRequest({{1, "20260102030405001"}, {4, "1.00"}});
    EXPECT_TRUE(Pay->isVisible());
    EXPECT_EQ(Pay->LabelOrderID->text(), QStringLiteral("20170608160232001"));
    EXPECT_TRUE(Pay->ImageErCode->pixmap().isNull());
    EXPECT_TRUE(Errors.empty());
}

// For both result values "1" and "0", response 10 hides an open payment window, and its labels
// keep the last order's texts.
TEST_F(PayWindowTest, CategoryResultHidesTheWindowAndKeepsItsContents) {
    for (const char* result : {"1", "0"}) {
        SCOPED_TRACE(result);
        PayRequest({{1, "20260102030405001"}, {3, "weixin://pay/1"}, {4, "3.00"}});
        ASSERT_TRUE(Pay->isVisible());
        Deliver(Packet(10, {{1, result}, {2, "13"}, {3, "Lamp"}, {4, "20260102030405001"}}));
        Window->TimerDoRecvTimer();
        EXPECT_TRUE(Pay->isHidden());
        EXPECT_EQ(Pay->LabelOrderPrice->text(), QStringLiteral("￥3.00"));
    }
}

// A 100-byte link needs a 164-pixel image, but the label is 160 pixels, so it shows the centre:
// (164 - 160) / 2 = 2 pixels are lost on each side.
TEST_F(PayWindowTest, AQrImageWiderThanItsBoxIsCutEquallyOnAllSides) {
    PayRequest({{1, "1"}, {3, std::string(100, 'w')}, {4, "1"}}); // version 5: 164 pixels
    Pay->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(QrBitmap->width(), 164);
    const QImage shown = Pay->ImageErCode->grab().toImage().convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(shown.size(), QSize(160, 160));
    EXPECT_EQ(shown, QrBitmap->copy(2, 2, 160, 160));
}

// Saves a grab of the whole window to WB_RENDER_DIR as pay-window.png and checks that the QR code
// can still be read from that grab.
TEST_F(PayWindowTest, RendersTheWindowWithAScannableCode) {
    const std::string link = "weixin://wxpay/bizpayurl?pr=Ab3dE6g";
    PayRequest(
        {{1, "20260102030405001"}, {2, Utf8ToGbk("购买10个应用型ID")}, {3, link}, {4, "0.01"}});
    QCoreApplication::processEvents();
    const QImage image = Pay->grab().toImage();
    EXPECT_EQ(image.size(), QSize(561, 434));
    EXPECT_TRUE(
        image.save(QDir(QStringLiteral(WB_RENDER_DIR)).filePath(QStringLiteral("pay-window.png"))));
    EXPECT_EQ(DecodeQr(image), link);
}
