// The command buttons' cool-down, the offline guard and the activity log's layout.
#include "ActivityLogText.h"
#include "ShellFixture.h"

#include <QPushButton>
#include <QRegularExpression>

// For each button the whole cool-down is traced: StartCoolDown disables it but keeps the caption,
// ticks 1 to Ticks-1 append the count left, and tick Ticks restores both. With the product
// button's 5 ticks the captions run " (4)", " (3)", " (2)", " (1)", then the plain caption returns
// on the fifth tick.
TEST_F(ShellTest, CoolDownCountsInTheCaptionAndGivesTheButtonBack) {
    TFormWorkbench& window = MakeWindow();
    struct Case {
        QPushButton* Button;
        int Ticks;
    };
    for (const Case& c : {Case{window.ButtonProdList, 5}, Case{window.ButtonGMStart, 10}}) {
        const QString normal = c.Button->text();
        window.StartCoolDown(c.Button, c.Ticks);
        EXPECT_FALSE(c.Button->isEnabled());
        EXPECT_EQ(c.Button->text(), normal) << "the caption stays until the first tick";
        for (int left = c.Ticks - 1; left >= 1; --left) {
            window.TimerButtonEnableTimer();
            EXPECT_FALSE(c.Button->isEnabled());
            EXPECT_EQ(c.Button->text(), normal + QStringLiteral(" (%1)").arg(left));
        }
        window.TimerButtonEnableTimer();
        EXPECT_TRUE(c.Button->isEnabled());
        EXPECT_EQ(c.Button->text(), normal);
    }
    // The buy button ends on its fixed caption, so no count suffix is left behind after the last
    // tick.
    EXPECT_EQ(window.ButtonGMStart->text(), QStringLiteral("购买"));
}

TEST_F(ShellTest, TheOfflineGuardRefusesWithItsMessageOnlyWhenGivenOne) {
    TFormWorkbench& window = MakeWindow();
    // While offline, an empty message still refuses, but no error box is shown. Only a non-empty
    // message is shown, with the error caption.
    EXPECT_FALSE(window.CheckOnline(QString()));
    EXPECT_TRUE(Errors.empty());
    EXPECT_FALSE(window.CheckOnline(QStringLiteral("当前处于离线状态，不能执行这个操作")));
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], (TShownError{QStringLiteral("当前处于离线状态，不能执行这个操作"),
                                      QStringLiteral("错误")}));
    // Once Online is set, the guard passes and shows nothing, so the count stays at one.
    window.Online = true;
    EXPECT_TRUE(window.CheckOnline(QStringLiteral("x")));
    EXPECT_EQ(Errors.size(), 1u);
}

// The second argument adds the stamp and the third keeps the text on the stamp's line. With a
// stamp alone, the stamp, a space and CRLF precede the text. Without a stamp, the text stands by
// itself.
TEST(ActivityLogText, EntryLayouts) {
    const QDateTime evening(QDate(2026, 1, 2), QTime(23, 4, 5));
    EXPECT_EQ(ComposeLogEntry(QStringLiteral("完成"), true, false, evening),
              QStringLiteral("2026-01-02 23:04:05 \r\n完成"));
    EXPECT_EQ(ComposeLogEntry(QStringLiteral("完成"), true, true, evening),
              QStringLiteral("2026-01-02 23:04:05 完成"));
    EXPECT_EQ(ComposeLogEntry(QStringLiteral("完成"), false, false, evening),
              QStringLiteral("完成"));
}

TEST_F(ShellTest, LogEntriesTakeTheirLinesAndAnEmptyTextAddsNothing) {
    TFormWorkbench& window = MakeWindow();
    // An empty text adds no stamp either, and an empty memo splits into one empty line.
    window.AddLog(QString(), true, false);
    EXPECT_EQ(LogLines(), QStringList{QString()});

    window.AddLog(QStringLiteral("第一行\r\n第二行"), true, false);
    window.AddLog(QStringLiteral("同一行"), true, true);
    const QStringList lines = LogLines();
    // The six lines are the stamp alone, the two text lines, the empty line after that entry's
    // line end, the same-line entry, and the empty line after its end.
    ASSERT_EQ(lines.size(), 6) << lines.join(u'|').toStdString();
    static const QRegularExpression stampOnly(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d $"));
    EXPECT_TRUE(stampOnly.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(lines.mid(1, 3),
              (QStringList{QStringLiteral("第一行"), QStringLiteral("第二行"), QString()}));
    // The stamp is 19 characters and its space makes 20; the three characters of text follow.
    EXPECT_EQ(lines[4].length(), 20 + 3);
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral(" 同一行")));
    EXPECT_EQ(lines[5], QString());
}
