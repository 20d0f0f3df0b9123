// The password retrieval dialog: the developer's ID and key back, proven by an SMS code.
#pragma once

#include <QDialog>

class TFormDeveloperPwd : public QDialog {
    Q_OBJECT

public:
    explicit TFormDeveloperPwd(QWidget* parent = nullptr);
};
