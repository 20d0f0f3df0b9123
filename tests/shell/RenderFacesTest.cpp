// Renders the login face and the main face (each visible page) to PNG files in the build
// folder, for people to look at.
#include "Fonts.h"
#include "ShellFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

namespace {

// Processing events first lets pending layout and paint work finish before the grab. Files go to
// the folder the build defines as WB_RENDER_DIR.
void Save(QWidget& widget, const QString& name) {
    QCoreApplication::processEvents();
    const QPixmap image = widget.grab();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QDir(QStringLiteral(WB_RENDER_DIR)).filePath(name)));
}

} // namespace

TEST_F(ShellTest, RendersBothFaces) {
    TFormWorkbench& window = MakeWindow();
    window.EditDeveloperID->setText(QStringLiteral("10000001"));
    window.EditDeveloperKey->setText(QStringLiteral("key12345"));
    window.show();
    Save(window, QStringLiteral("face-login.png"));
    // The login face is fixed at 440 by 240.
    EXPECT_EQ(window.grab().size(), QSize(440, 240));

    // Logging in, a status callback and a successful response 8 with a version field bring up the
    // main panel with filled pages. The log entry mixes CJK text, spaces and a full-width currency
    // sign, so the image shows whether the columns line up.
    window.LoginAs("DEV");
    Status(1);
    Deliver(Packet(8, {{1, "1"}, {2, "2026-01-02 03:04:05"}, {4, "1.0.2.0"}}));
    window.TimerDoRecvTimer();
    window.AddLog(QStringLiteral("交易时间               交易金额  订单号\r\n"
                                 "2026-01-02 03:04:05  ￥     12.50  20260102001"),
                  true, false);
    ASSERT_FALSE(window.PanelMain->isHidden());
    const char* pages[] = {"info", "prod", "rent", "buy"};
    for (int page = 0; page < 4; ++page) {
        window.PageControl1->setCurrentIndex(page);
        Save(window, QStringLiteral("face-main-%1.png").arg(QString::fromLatin1(pages[page])));
    }
    // The main face takes MainWidth by MainHeight, 650 by 581.
    EXPECT_EQ(window.grab().size(), QSize(650, 581));
}

// The Song font must resolve to one of two families. The log font must draw each CJK character and
// the full-width currency sign exactly two digits wide, which keeps space-padded log columns
// aligned.
TEST(Fonts, SongFaceForWindowsAndTwoColumnCharactersInTheLog) {
    const QString song = QFontInfo(SongFont(12)).family();
    EXPECT_TRUE(song == QStringLiteral("SimSun") || song == QStringLiteral("Noto Serif CJK SC"))
        << song.toStdString();
    const QFontMetrics log(LogFont(12));
    EXPECT_EQ(log.horizontalAdvance(QStringLiteral("交易")), 4 * log.horizontalAdvance(u'0'));
    EXPECT_EQ(log.horizontalAdvance(QStringLiteral("￥")), 2 * log.horizontalAdvance(u'0'));
}
