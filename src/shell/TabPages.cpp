// The controls of the category, rental and purchase pages; their handlers live in
// src/services with the requests they send.
#include "UnitWorkbench.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// This local helper has no large-font option: labels keep the default font and are sized to fit
// their text.
QLabel* MakeLabel(QWidget* parent, const QString& caption, int x, int y) {
    auto* label = new QLabel(caption, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// Takes a whole rectangle, so each button's width and height can differ, unlike the fixed 75 by 25
// buttons on the login panel.
QPushButton* MakeButton(QWidget* parent, const QString& caption, QRect place) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    return button;
}

// The box starts with no items, so its currentIndex is -1 until items are added.
QComboBox* MakeDropDownList(QWidget* parent, QRect place) {
    auto* box = new QComboBox(parent); // not editable: a drop-down list without free text
    box->setGeometry(place);
    return box;
}

} // namespace

// Each page is created without a parent; addTab reparents it into the tab control, which then owns
// and deletes it.
void TFormWorkbench::BuildProdPage() {
    TabSheetProd = new QWidget();
    PageControl1->addTab(TabSheetProd, QStringLiteral(" 产品类别 "));
    Label4 = MakeLabel(TabSheetProd,
                       QStringLiteral("每个开发者必须至少创建一个产品类别才能够进行正常的开发工作。"
                                      "每个开发者可以免费创建一个产品类别。"),
                       16, 16);
    Label6 = MakeLabel(TabSheetProd, QStringLiteral("新产品类别名称"), 16, 60);
    EditProdName = new QLineEdit(TabSheetProd);
    EditProdName->setGeometry(112, 56, 217, 20);
    EditProdName->setMaxLength(32);
    ButtonNewProd = MakeButton(TabSheetProd, QStringLiteral("创建新类别"), {344, 53, 100, 25});
    ButtonProdList =
        MakeButton(TabSheetProd, QStringLiteral("显示已创建产品类别"), {16, 100, 140, 25});
    // Chains the name edit to its two buttons in visual order, first to the right and then below.
    QWidget::setTabOrder(EditProdName, ButtonNewProd);
    QWidget::setTabOrder(ButtonNewProd, ButtonProdList);
    connect(ButtonNewProd, &QPushButton::clicked, this, &TFormWorkbench::ButtonNewProdClick);
    connect(ButtonProdList, &QPushButton::clicked, this, &TFormWorkbench::ButtonProdListClick);
}

void TFormWorkbench::BuildRentPage() {
    TabSheetRent = new QWidget();
    PageControl1->addTab(TabSheetRent, QStringLiteral(" ID租用 "));
    Label7 = MakeLabel(TabSheetRent,
                       QStringLiteral("每个开发者都可以免费租用3个客户端ID号进行测试，"
                                      "每次租期为5天，到期后本次租用的ID号失效。"),
                       16, 12);
    Label8 = MakeLabel(TabSheetRent,
                       QStringLiteral("可以无限次租用，但必须在当次租用到期后才能进行下一次租用，"
                                      "而且不保证下次租用时的ID号和密码相同。"),
                       16, 32);
    Label9 = MakeLabel(TabSheetRent,
                       QStringLiteral("免费租用的ID号可以在设备端、APP端、服务器端的SDK上登录，"
                                      "但最高发包速度限制为每秒1次。"),
                       16, 52);
    Label10 = MakeLabel(TabSheetRent, QStringLiteral("所属产品类别"), 16, 92);
    // The product list is left empty here, unlike the type list on the purchase page, which is
    // filled at once.
    ComboBoxJYProd = MakeDropDownList(TabSheetRent, {100, 88, 217, 22});
    ButtonJYStart = MakeButton(TabSheetRent, QStringLiteral("开始租用"), {336, 86, 90, 25});
    ButtonJYDisplay =
        MakeButton(TabSheetRent, QStringLiteral("显示ID租用情况"), {440, 86, 120, 25});
    QWidget::setTabOrder(ComboBoxJYProd, ButtonJYStart);
    QWidget::setTabOrder(ButtonJYStart, ButtonJYDisplay);
    // Only the buttons are connected; the drop-down list has no handler of its own on this page.
    connect(ButtonJYStart, &QPushButton::clicked, this, &TFormWorkbench::ButtonJYStartClick);
    connect(ButtonJYDisplay, &QPushButton::clicked, this, &TFormWorkbench::ButtonJYDisplayClick);
}

void TFormWorkbench::BuildBuyPage() {
    TabSheetBuy = new QWidget();
    PageControl1->addTab(TabSheetBuy, QStringLiteral(" ID购买 "));
    Label11 = MakeLabel(TabSheetBuy,
                        QStringLiteral("ID号用于通过SDK登录到云服务平台，"
                                       "为分四种类型：应用型、单品型、网关型、服务型。"),
                        16, 12);
    Label12 = MakeLabel(
        TabSheetBuy,
        QStringLiteral("不同类型的ID号之间主要区别是在最高发包速度上，采购价格也不相同。"), 16, 32);
    Label13 = MakeLabel(
        TabSheetBuy,
        QStringLiteral("发包速度：应用型每秒1次，单品型每秒5次，网关型每秒25次，服务型无限制。"),
        16, 52);
    Label16 = MakeLabel(TabSheetBuy, QStringLiteral("产品类别"), 16, 92);
    ComboBoxGMProd = MakeDropDownList(TabSheetBuy, {72, 88, 185, 22});
    Label17 = MakeLabel(TabSheetBuy, QStringLiteral("ID类型"), 272, 92);
    ComboBoxGMType = MakeDropDownList(TabSheetBuy, {316, 88, 90, 22});
    // The four types are listed in the same order as the send rates in Label13. Index 0 is the
    // type limited to one send per second, and index 3 is the unlimited one.
    ComboBoxGMType->addItems({QStringLiteral("应用型"), QStringLiteral("单品型"),
                              QStringLiteral("网关型"), QStringLiteral("服务型")});
    // Adding the first item to an empty box already selects it. Setting the index here makes the
    // default explicit.
    ComboBoxGMType->setCurrentIndex(0);
    Label18 = MakeLabel(TabSheetBuy, QStringLiteral("ID数量"), 420, 92);
    EditGMCount = new QLineEdit(TabSheetBuy);
    EditGMCount->setGeometry(464, 89, 70, 20);
    // Five characters allow a purchase count of at most 99999 when only digits are typed.
    EditGMCount->setMaxLength(5);
    ButtonGMStart = MakeButton(TabSheetBuy, QStringLiteral("购买"), {548, 86, 75, 25});
    ButtonGMList = MakeButton(TabSheetBuy, QStringLiteral("显示已购买ID"), {16, 124, 120, 25});
    // The tab chain follows the row left to right, from product to type to count to Buy, then
    // drops to the list button below.
    QWidget::setTabOrder(ComboBoxGMProd, ComboBoxGMType);
    QWidget::setTabOrder(ComboBoxGMType, EditGMCount);
    QWidget::setTabOrder(EditGMCount, ButtonGMStart);
    QWidget::setTabOrder(ButtonGMStart, ButtonGMList);
    connect(ButtonGMStart, &QPushButton::clicked, this, &TFormWorkbench::ButtonGMStartClick);
    connect(ButtonGMList, &QPushButton::clicked, this, &TFormWorkbench::ButtonGMListClick);
}
