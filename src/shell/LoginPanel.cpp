// The login face: a small coloured panel with the developer's ID and key.
#include "UnitWorkbench.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace {

// Used for both the panel and, in ShowLoginFace, the whole window, so any area outside the panel
// has the same colour.
const QColor LoginColour(255, 135, 77);

// The key edit shows "*" for each character.
class TStarPasswordStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) {
            // Returned as the character's code; Qt takes this hint as the echo character of
            // password-mode edits using this style.
            return u'*';
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Every login button gets the same 75 by 25 size; only the position varies.
QPushButton* MakeButton(QWidget* parent, const QString& caption, int x, int y) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(x, y, 75, 25);
    return button;
}

} // namespace

// Creates every login control at fixed pixel positions inside a 440 by 240 panel. ShowLoginFace
// later sizes the window to this panel, so a control placed beyond those bounds would be cut off.
void TFormWorkbench::BuildLoginPanel() {
    PanelLogin = new QWidget(this);
    PanelLogin->setGeometry(0, 0, 440, 240);
    QPalette colour = PanelLogin->palette();
    colour.setColor(QPalette::Window, LoginColour);
    PanelLogin->setPalette(colour);
    // Without autofill the palette's Window colour is not painted, and the panel would show its
    // parent's background.
    PanelLogin->setAutoFillBackground(true);

    Label1 = new QLabel(QStringLiteral("开发者ID"), PanelLogin);
    Label1->setGeometry(88, 44, 60, 14);
    Label2 = new QLabel(QStringLiteral("登录密码"), PanelLogin);
    Label2->setGeometry(88, 92, 60, 14);

    EditDeveloperID = new QLineEdit(PanelLogin);
    EditDeveloperID->setGeometry(152, 40, 185, 20);
    // At most 10 characters for the ID and 8 for the key. QLineEdit also truncates text set by
    // code to these lengths.
    EditDeveloperID->setMaxLength(10);
    EditDeveloperKey = new QLineEdit(PanelLogin);
    EditDeveloperKey->setGeometry(152, 88, 185, 20);
    EditDeveloperKey->setMaxLength(8);
    EditDeveloperKey->setEchoMode(QLineEdit::Password);
    // Parented to the window so that it is deleted with it, because setStyle does not take
    // ownership of a style.
    KeyEditStyle = new TStarPasswordStyle();
    KeyEditStyle->setParent(this);
    EditDeveloperKey->setStyle(KeyEditStyle);

    CheckBoxSavePwd = new QCheckBox(QStringLiteral("记住密码"), PanelLogin);
    CheckBoxSavePwd->setGeometry(152, 136, 97, 17);

    ButtonRegist = MakeButton(PanelLogin, QStringLiteral("注册"), 32, 184);
    ButtonGetPwd = MakeButton(PanelLogin, QStringLiteral("忘记密码"), 128, 184);
    ButtonCancel = MakeButton(PanelLogin, QStringLiteral("取消"), 232, 184);
    ButtonLogin = MakeButton(PanelLogin, QStringLiteral("登录"), 336, 184);
    ButtonLogin->setDefault(true);

    // The tab chain runs down through the edits and the check box, then left to right along the
    // buttons, ending on Login.
    QWidget::setTabOrder(EditDeveloperID, EditDeveloperKey);
    QWidget::setTabOrder(EditDeveloperKey, CheckBoxSavePwd);
    QWidget::setTabOrder(CheckBoxSavePwd, ButtonRegist);
    QWidget::setTabOrder(ButtonRegist, ButtonGetPwd);
    QWidget::setTabOrder(ButtonGetPwd, ButtonCancel);
    QWidget::setTabOrder(ButtonCancel, ButtonLogin);

    connect(CheckBoxSavePwd, &QCheckBox::clicked, this, &TFormWorkbench::CheckBoxSavePwdClick);
    connect(ButtonRegist, &QPushButton::clicked, this, &TFormWorkbench::ButtonRegistClick);
    connect(ButtonGetPwd, &QPushButton::clicked, this, &TFormWorkbench::ButtonGetPwdClick);
    connect(ButtonCancel, &QPushButton::clicked, this, &TFormWorkbench::ButtonCancelClick);
    connect(ButtonLogin, &QPushButton::clicked, this, &TFormWorkbench::ButtonLoginClick);
}

void TFormWorkbench::ShowLoginFace() {
    PanelLogin->move(0, 0);
    QPalette colour = palette();
    colour.setColor(QPalette::Window, LoginColour);
    setPalette(colour);
    setAutoFillBackground(true);
    // A fixed dialog border: no resizing, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The window takes exactly the panel's size, so the 440 by 240 layout fills it from the
    // top-left corner.
    setFixedSize(PanelLogin->size());
    CentreOnDesktop();
}
