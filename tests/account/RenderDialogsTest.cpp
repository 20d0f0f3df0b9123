// Renders both account dialogs to PNG files in the build folder, for people to look at.
#include "AccountFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Shows the widget and runs pending events so it is laid out and painted before grab() copies it.
// It expects a 444 by 282 image, saves it under name in WB_RENDER_DIR, then hides the widget so
// the next dialog is rendered on its own.
void Save(QWidget& widget, const QString& name) {
    widget.show();
    QCoreApplication::processEvents();
    const QPixmap image = widget.grab();
    EXPECT_EQ(image.size(), QSize(444, 282));
    EXPECT_TRUE(image.save(QDir(QStringLiteral(WB_RENDER_DIR)).filePath(name)));
    widget.hide();
}

} // namespace

TEST_F(AccountTest, RendersBothDialogs) {
    GetCode(*Reg, "135790", 4000);
    Reg->TimerTimeOutTimer();
    Reg->EditName->setText(QStringLiteral("张三"));
    Reg->EditComp->setText(QStringLiteral("示例物联网科技有限公司"));
    Reg->EditJob->setText(QStringLiteral("工程师"));
    Reg->ButtonRegClick();
    Receive(Packet(4, {{1, "1"}, {2, "10000123"}, {3, "aB3dE6gH"}}));
    Save(*Reg, QStringLiteral("dialog-register.png"));

    Pwd->ResetDialog();
    Pwd->EditPhone->setText(QStringLiteral("13912345678"));
    Pwd->ButtonSmsClick();
    // The click sets the count to 120 and each tick lowers it by one, so after five ticks the
    // button shows the caption followed by "(115)".
    for (int tick = 0; tick < 5; ++tick) {
        Pwd->TimerTimeOutTimer();
    }
    Pwd->EditCode->setText(QStringLiteral("135790"));
    Save(*Pwd, QStringLiteral("dialog-password.png"));
    // None of the steps for either dialog may have shown an error.
    EXPECT_TRUE(Errors.empty());
}
