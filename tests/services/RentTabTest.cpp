// Starting and showing a rental, and the log text of its answer.
#include "ServicesFixture.h"

#include <QComboBox>
#include <QPushButton>

// Two cases: the JY box is cleared so it is empty, then refilled by OnlineWindow with nothing
// chosen. Each click shows the hint once, sends nothing and leaves the button enabled. Window then
// refers to the second window.
TEST_F(ServicesTest, RentalNeedsAChosenCategory) {
    TFormWorkbench& window = OnlineWindow();
    window.ComboBoxJYProd->clear(); // before the first category list the box is empty
    window.ButtonJYStart->click();
    OnlineWindow().ButtonJYStart->click(); // filled, but nothing chosen
    const TShownError hint{QStringLiteral("请选择产品类别"), QStringLiteral("提示")};
    EXPECT_EQ(Errors, (std::vector<TShownError>{hint, hint}));
    EXPECT_TRUE(FakeSdk().Packets.empty());
    EXPECT_TRUE(Window->ButtonJYStart->isEnabled());
}

TEST_F(ServicesTest, RentalAnswerHeadlinesAndDetails) {
    const QString details = QStringLiteral(
        "\n所属产品类别：12.Lamp；起始时间：2026-01-02 03:04:05；到期时间：2026-01-07 03:04:05\n"
        "ID1：30000001[密码pw000001]；ID2：30000002[密码pw000002]；ID3：30000003[密码pw000003]");
    // Traced from the table: result "1" with kind "1" gives the status headline. Result "1" with
    // kind "0" or " 1" gives success, so " 1" is not read as "1". Result "0" or "" with kind "1"
    // gives "no rental" without details. Result "0" with kind "0" or no field 11 gives failure
    // with the details.
    struct Case {
        const char* Result;
        const char* Kind; // nullptr: field 11 absent
        QString Expected;
    };
    const Case cases[] = {
        {"1", "1", QStringLiteral("当前的ID租用情况如下") + details},
        {"1", "0", QStringLiteral("ID租用成功，相关信息如下") + details},
        {"0", "1", QStringLiteral("当前没有进行ID租用")},
        {"", "1", QStringLiteral("当前没有进行ID租用")},
        {"0", "0",
         QStringLiteral("ID租用失败，因为上次租用还没有到期，上次租用信息如下") + details},
        {"0", nullptr,
         QStringLiteral("ID租用失败，因为上次租用还没有到期，上次租用信息如下") + details},
        {"1", " 1", QStringLiteral("ID租用成功，相关信息如下") + details},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Result) + "/" + (c.Kind != nullptr ? c.Kind : "absent"));
        OnlineWindow();
        // Fields 2 to 10 fill the details: the category, start and end times, then the three IDs
        // with their passwords.
        std::vector<std::pair<int, std::string>> fields = {{1, c.Result},
                                                           {2, "12.Lamp"},
                                                           {3, "2026-01-02 03:04:05"},
                                                           {4, "2026-01-07 03:04:05"},
                                                           {5, "30000001"},
                                                           {6, "30000002"},
                                                           {7, "30000003"},
                                                           {8, "pw000001"},
                                                           {9, "pw000002"},
                                                           {10, "pw000003"}};
        if (c.Kind != nullptr) {
            fields.emplace_back(11, c.Kind);
        }
        Receive(Packet(15, fields));
        EXPECT_EQ(LogEntries(), QStringList{c.Expected});
    }
    EXPECT_TRUE(Errors.empty());
}

// With only field 1 present, every detail is left empty but the separators and labels are still
// written. Without field 11, result "1" gives the success headline.
TEST_F(ServicesTest, RentalAnswerWithMissingFieldsShowsEmptyTexts) {
    OnlineWindow();
    Receive(Packet(15, {{1, "1"}}));
    EXPECT_EQ(LogEntries(), QStringList{QStringLiteral(
                                "ID租用成功，相关信息如下\n所属产品类别：；起始时间：；到期时间：\n"
                                "ID1：[密码]；ID2：[密码]；ID3：[密码]")});
}
