/*
 * Builds one entry by plain concatenation; an unstamped entry is exactly the given text.
 */
#include "ActivityLogText.h"

QString ComposeLogEntry(const QString& text, bool stamp, bool sameLine, const QDateTime& now) {
    QString entry;
    if (stamp) {
        entry = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")); // 24-hour clock
        if (!sameLine) {
            entry += QStringLiteral("\r\n");
        }
    }
    return entry + text;
}
