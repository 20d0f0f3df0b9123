#include "UnitDeveloperPwd.h"

#include "Fonts.h"

TFormDeveloperPwd::TFormDeveloperPwd(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("找回密码"));
    setFont(SongFont(12));
}
