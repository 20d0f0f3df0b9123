#include "UnitDeveloperReg.h"

#include "Fonts.h"

TFormDeveloperReg::TFormDeveloperReg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("开发者注册"));
    setFont(SongFont(12));
}
