// An error that escapes an event reaches the application-wide handler: shown with its text,
// except the silent abort error, which shows nothing.
#include "SilentAbort.h"

#include "ErrorBox.h"
#include "UnitVars.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// QObject that runs Raise when it receives a User event, so the test can throw from inside Qt's
// event dispatch.
class Thrower : public QObject {
public:
    std::function<void()> Raise;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            Raise();
            return true;
        }
        return QObject::event(event);
    }
};

} // namespace

// A hook records each shown error as caption|message, and the old hook is put back at the end.
// EAbort shows nothing, while a runtime_error is shown with the application title as caption.
TEST(SilentAbort, TheApplicationHandlerShowsNothingForIt) {
    std::vector<QString> shown;
    const TErrorHook old = SetErrorHook([&shown](const QString& message, const QString& caption) {
        shown.push_back(caption + u'|' + message);
    });
    Thrower thrower;
    QEvent event(QEvent::User);
    thrower.Raise = [] {
        throw EAbort();
    };
    QCoreApplication::sendEvent(&thrower, &event);
    EXPECT_TRUE(shown.empty());

    thrower.Raise = [] {
        throw std::runtime_error("Error: broken");
    };
    QCoreApplication::sendEvent(&thrower, &event);
    // The shown message gets a period added to the exception's text.
    EXPECT_EQ(shown, std::vector<QString>{AppTitle() + QStringLiteral("|Error: broken.")});
    SetErrorHook(old);
}
