/*
 * Delivers every event inside a try block. EAbort ends quietly, and any other exception shows its
 * text, or "Unknown error", through ShowUncaughtError. The event is then reported as unhandled.
 */
#include "WorkbenchApp.h"

#include "ErrorBox.h"
#include "SilentAbort.h"
#include "UnitVars.h"

#include <exception>

TWorkbenchApp::TWorkbenchApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(AppTitle());
}

bool TWorkbenchApp::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
        // Silent by design: nothing to show.
    } catch (const std::exception& error) {
        ShowUncaughtError(error.what());
    } catch (...) {
        ShowUncaughtError("Unknown error");
    }
    return false;
}
