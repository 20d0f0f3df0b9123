// The application object; it is also the application-wide handler for errors that escape a
// window event: their text goes to the error box and the program goes on.
#pragma once

#include <QApplication>

class TWorkbenchApp : public QApplication {
    Q_OBJECT

public:
    TWorkbenchApp(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
