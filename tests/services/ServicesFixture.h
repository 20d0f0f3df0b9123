// The main window online on the fake SDK, with two categories in both category boxes, and
// readers for what its handlers wrote to the activity log.
#pragma once

#include "ShellFixture.h"

#include <QString>
#include <QStringList>
#include <ostream>
#include <string>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class ServicesTest : public ShellTest {
protected:
    // Online, both category boxes holding "12.Lamp" and "7.Fan" with nothing selected.
    TFormWorkbench& OnlineWindow();

    // The packet through the receive callback, the queue and one tick of the receive timer.
    void Receive(const std::string& packet);

    // The texts of the log's entries, each without its stamp line, lines joined by "\n".
    QStringList LogEntries() const;

    // GBK bytes of a text of the test (sources are UTF-8).
    static std::string Gbk(const QString& text);
};
