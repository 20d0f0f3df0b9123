// The text of one activity log entry, composed without a widget.
#pragma once

#include <QDateTime>
#include <QString>

// With stamp, "YYYY-MM-DD HH:NN:SS " first, followed by CR LF unless sameLine; then the text.
QString ComposeLogEntry(const QString& text, bool stamp, bool sameLine, const QDateTime& now);
