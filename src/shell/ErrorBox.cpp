/*
 * Routes every error message through one process-wide hook kept in a function-local static.
 * ShowError calls the hook when one is set, and otherwise opens a modal critical box over the
 * active window. ShowUncaughtError decodes the GBK text and adds a full stop first.
 */
#include "ErrorBox.h"

#include "TextCodec.h"
#include "UnitVars.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace {

TErrorHook& ErrorHook() {
    static TErrorHook hook;
    return hook;
}

} // namespace

void ShowError(const QString& message, const QString& caption) {
    if (const auto& hook = ErrorHook()) {
        hook(message, caption);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

TErrorHook SetErrorHook(TErrorHook hook) {
    return std::exchange(ErrorHook(), std::move(hook));
}

void ShowUncaughtError(const char* what) {
    QString text = FromGbk(what != nullptr ? std::string(what) : std::string());
    if (!text.endsWith(u'.') && !text.endsWith(u'。')) {
        text += u'.';
    }
    ShowError(text, AppTitle());
}
