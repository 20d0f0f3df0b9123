/*
 * Helpers for the services tests. OnlineWindow gives an online window with two unchosen
 * categories, and Receive queues a packet and runs one receive tick. LogEntries cuts the log's
 * lines into entries at each stamp line, and Gbk turns test text into GBK bytes.
 */
#include "ServicesFixture.h"

#include "TextCodec.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QRegularExpression>

TFormWorkbench& ServicesTest::OnlineWindow() {
    TFormWorkbench& window = MakeWindow();
    window.Online = true;
    for (QComboBox* box : {window.ComboBoxJYProd, window.ComboBoxGMProd}) {
        box->addItems({QStringLiteral("12.Lamp"), QStringLiteral("7.Fan")});
        // Index -1 leaves nothing chosen, so each test selects its own category or tests the empty
        // choice.
        box->setCurrentIndex(-1);
    }
    return window;
}

void ServicesTest::Receive(const std::string& packet) {
    Deliver(packet);
    // Deliver only queues the packet; the packet is handled by the receive timer tick that
    // follows.
    Window->TimerDoRecvTimer();
}

QStringList ServicesTest::LogEntries() const {
    // Every entry starts with a stamp line and ends with one empty line of its own.
    static const QRegularExpression stampLine(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d $"));
    QStringList entries;
    QStringList current;
    bool inEntry = false;
    // Closing an entry drops its last line, which must be empty; a missing empty line is reported.
    const auto close = [&] {
        if (inEntry) {
            EXPECT_TRUE(!current.isEmpty() && current.back().isEmpty()) << "no closing line";
            current.removeLast();
            entries.push_back(current.join(u'\n'));
        }
    };
    // Lines before the first stamp line belong to no entry and are skipped.
    for (const QString& line : LogLines()) {
        if (stampLine.match(line).hasMatch()) {
            close();
            current.clear();
            inEntry = true;
        } else if (inEntry) {
            current.push_back(line);
        }
    }
    close();
    return entries;
}

std::string ServicesTest::Gbk(const QString& text) {
    return ToGbk(text);
}
